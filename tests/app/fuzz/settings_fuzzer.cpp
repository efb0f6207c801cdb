// Feeds arbitrary bytes to the settings-file reader, then writes every remembered entry into what it
// read and reads the result back: nothing may crash, the bytes read must come back unchanged while no
// entry is set, every value must fit the value buffer, and every entry written must read back as
// written.
#include "app/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using xichen::app::ProfileFile;

namespace {

/// The keys of a file the window wrote, in its order (the pages' tables live beside their widgets, in Qt code,
/// which the fuzz target does not build).
struct Key {
    const char* section;
    const char* key;
};
// clang-format off
constexpr Key kKeys[] = {
    {"zh", "nanm"}, {"zh", "nvm"}, {"zh", "xlgnl"}, {"zh", "xngnl"}, {"zh", "fxrgnl"},
    {"bz", "scbzrq"}, {"bz", "scbzsj"}, {"bz", "scbzfz"}, {"bz", "scbzxb"},
    {"xn", "n"}, {"xn", "y"}, {"xn", "r"}, {"xn", "s"}, {"xn", "nf"}, {"xn", "nm"},
    {"xl", "n"}, {"xl", "y"}, {"xl", "r"}, {"xl", "s"}, {"xl", "nf"}, {"xl", "nm"},
    {"xz", "n"}, {"xz", "y"}, {"xz", "r"}, {"tx", "n"}, {"tx", "ys"}, {"tx", "yz"}, {"xs", "wz"},
    {"zt", "xl"}, {"zt", "xn"}, {"zt", "bz"}, {"fz", "xl"}, {"fz", "xn"},
    {"hh", "nanm"}, {"hh", "nangnl"}, {"hh", "nann"}, {"hh", "nany"}, {"hh", "nanr"}, {"hh", "nans"},
    {"hh", "nanf"}, {"hh", "nancsd"}, {"hh", "nvm"}, {"hh", "nvgnl"}, {"hh", "nvn"}, {"hh", "nvy"},
    {"hh", "nvr"}, {"hh", "nvs"}, {"hh", "nvf"}, {"hh", "nvcsd"},
    {"xlsj", "fx"}, {"xlsj", "hh"}, {"xlsj", "bz"}, {"hl", "yjq"},
};
// clang-format on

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
    for (const auto& entry : kKeys)
        check(fitsTheBuffer(file.value(entry.section, entry.key)));

    std::size_t i = size;
    for (const auto& entry : kKeys)
        check(file.setValue(entry.section, entry.key, valueOf(entry.key, i++)).empty());
    const ProfileFile again = ProfileFile::fromBytes(file.toBytes());
    i = size;
    for (const auto& entry : kKeys)
        check(again.value(entry.section, entry.key) == valueOf(entry.key, i++));
    return 0;
}
