// The groom's parents' animals as a front end holds them, read into the typed records.
#include "analysis/records.h"
#include "calendar/input_error.h"

namespace xichen::analysis {

std::optional<calendar::Branch> parentAnimalOf(std::string_view who, std::string_view text) {
    if (text.empty() || text == kUnknownAnimal)
        return std::nullopt;
    if (const auto branch = calendar::animalOf(text))
        return branch;
    throw calendar::InputError(std::string(who) + "的属相“" + calendar::shownInput(text) + "”无效，应为 " +
                               std::string(calendar::kAnimalText) + " 之一");
}

} // namespace xichen::analysis
