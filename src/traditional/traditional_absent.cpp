// The converter of a build without OpenCC (the WebAssembly module of the web page): the text stays Simplified
// Chinese, and asking for Traditional Chinese is bad input that the front end reports on its error line.
#include "traditional/traditional.h"

namespace xichen::traditional {

void loadDictionaries(Script script) {
    if (script != Script::Simplified)
        throw DictionaryError("此版本不含繁体中文转换（--traditional 只在桌面程序与 xichen 工具中可用）");
}

std::string convert(std::string_view text, Script script) {
    loadDictionaries(script);
    return std::string(text);
}

} // namespace xichen::traditional
