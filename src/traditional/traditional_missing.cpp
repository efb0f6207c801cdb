// The converter of a build without OpenCC (WebAssembly): Simplified Chinese only.
#include "traditional/traditional.h"

namespace xichen::traditional {

void loadDictionaries(Script script) {
    if (script != Script::Simplified)
        throw DictionaryError("此版本不含繁体中文转换（OpenCC）");
}

std::string convert(std::string_view text, Script script) {
    loadDictionaries(script);
    return std::string(text);
}

} // namespace xichen::traditional
