/*
 * Maps a star paragraph, wealth-scale verse or marriage note number to its compiled-in text. It
 * formats a relative path from the number and looks that path up in the generated data table. All
 * three public functions share one helper.
 */
#include "chart/chart_texts.h"

#include <cassert>
#include <cstdio>
#include <optional>

namespace xichen::chart {
namespace data {
std::optional<std::string_view> chartFile(std::string_view path); // generated from data/chart/
} // namespace data

namespace {

std::string_view numberedFile(const char* format, int id) {
    char path[40];
    std::snprintf(path, sizeof path, format, id);
    const auto text = data::chartFile(path);
    assert(text && "every numbered text is compiled in");
    // When asserts are disabled, a missing file yields an empty view instead of stopping the
    // program.
    return text.value_or(std::string_view{});
}

} // namespace

std::string_view starParagraph(int id) {
    return numberedFile("star_paragraphs/P%02d.txt", id);
}

std::string_view weightVerse(int row) {
    return numberedFile("weight_verses/%02d.txt", row);
}

std::string_view spouseNote(int id) {
    return numberedFile("spouse_notes/%02d.txt", id);
}

} // namespace xichen::chart
