// Feeds arbitrary bytes to the tool's argument reader and to the one reader of dates and moments: the
// bytes are cut into arguments at NUL bytes and read as a subcommand reads them. Nothing may crash or
// throw anything but InputError, every message must be one line of valid UTF-8 without control
// characters, and whatever the moment reader accepts must hold the digits it promises.
#include "calendar/civil_time.h"
#include "calendar/input_error.h"
#include "cli/arguments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using xichen::calendar::InputError;
using xichen::cli::Arguments;
using xichen::cli::MomentForm;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// A message as the tool prints it: valid UTF-8, no control character, and echoes cut short.
void checkMessage(std::string_view message) {
    check(xichen::calendar::isValidUtf8(message));
    for (const char c : message)
        check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    check(message.size() < 2000);
}

void readMoment(std::string_view text) {
    if (const auto w = xichen::calendar::readWrittenMoment(text)) {
        check(w->date.year >= 0 && w->date.year <= 9999 && w->date.month >= 0 && w->date.month <= 99);
        check(w->date.day >= 0 && w->date.day <= 99 && w->hour >= 0 && w->hour <= 99);
        check(w->minute >= 0 && w->minute <= 99 && (!w->second || (*w->second >= 0 && *w->second <= 99)));
        if (const auto m = xichen::calendar::parseMoment(text))
            check(xichen::calendar::isValid(*m));
    }
    for (const MomentForm form : {MomentForm::Date, MomentForm::ToTheMinute, MomentForm::ToTheSecond}) {
        try {
            xichen::cli::writtenMoment(text, "--birth", form);
        } catch (const InputError& e) {
            checkMessage(e.what());
        }
    }
}

// Takes the options a subcommand takes, in a subcommand's order, then the positionals.
void readArguments(const std::vector<std::string>& words) {
    try {
        Arguments args(words);
        args.flag("json");
        if (const auto birth = args.value("birth"))
            readMoment(*birth);
        args.number("threshold");
        args.flag("all");
        args.value("man-name");
        if (words.size() % 2 == 0)
            args.requiredNumber("year");
        for (const std::string& positional : args.positionals())
            readMoment(positional);
        args.finish();
    } catch (const InputError& e) {
        checkMessage(e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i)
        if (i == bytes.size() || bytes[i] == '\0') {
            words.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    readMoment(bytes);
    checkMessage(xichen::calendar::shownInput(bytes));
    readArguments(words);
    return 0;
}
