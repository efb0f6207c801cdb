// Feeds arbitrary bytes to the settings-file reader, then writes every remembered entry into what it
// read and reads the result back: nothing may crash, the bytes read must come back unchanged while no
// entry is set, every value must fit the value buffer, and every entry written must read back as
// written.
#include "app/form_keys.h"
#include "app/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using xichen::app::ProfileFile;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool fitsTheBuffer(const std::string& value) {
    return xichen::app::cutToGbkBytes(value, ProfileFile::kValueBufferBytes - 1) == value;
}

/// Values as the window writes them; the date box's value holds 年, which no UTF-8 text can hold in
/// GBK, so the file written always reads back as GBK.
const char* valueOf(std::string_view key, std::size_t i) {
    if (key == "scbzrq")
        return "1980年6月14日23时59分59秒";
    static const char* const kValues[] = {"公历(阳历)", "农历(阴历)", "1985", "12", "", "猴", "张伟", "男"};
    return kValues[i % (sizeof kValues / sizeof kValues[0])];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProfileFile file = ProfileFile::fromBytes(bytes);
    check(file.toBytes() == bytes);
    for (const auto& entry : xichen::app::kFormKeys)
        check(fitsTheBuffer(file.value(entry.section, entry.key)));

    std::size_t i = size;
    for (const auto& entry : xichen::app::kFormKeys)
        check(file.setValue(entry.section, entry.key, valueOf(entry.key, i++)).empty());
    const ProfileFile again = ProfileFile::fromBytes(file.toBytes());
    i = size;
    for (const auto& entry : xichen::app::kFormKeys)
        check(again.value(entry.section, entry.key) == valueOf(entry.key, i++));
    return 0;
}
