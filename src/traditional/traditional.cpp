#include "traditional/traditional.h"

#include "traditional/text_width.h"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/DictGroup.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/MaxMatchSegmentation.hpp>
#include <opencc/TextDict.hpp>

#include <list>
#include <memory>
#include <vector>

namespace xichen::traditional {
namespace {

// The almanac's own words, which take precedence over OpenCC's dictionaries: "Simplified Traditional" a line.
// OpenCC knows 丑 as 醜 (ugly), 干 as 幹 or 乾 (to do, dry) and 冲 as 衝 (to rush); in the almanac they are
// the branch 丑, the stem 干 and the clash 沖 (日沖, 六沖, 沖煞). The words below them keep the common sense, or stop a
// phrase of OpenCC's that would swallow the clash (多冲 → 多衝).
// clang-format off
constexpr std::string_view kAlmanacWords = R"(丑 丑
干 干
冲 沖
丑陋 醜陋
干脆 乾脆
做事干脆 做事乾脆
干净 乾淨
干燥 乾燥
干活 幹活
能干 能幹
冲动 衝動
冲突 衝突
冲击 衝擊
多冲 多沖
只冲 只沖
诀云 訣云
撒谷豆 撒穀豆
)";

// Traditional words that the regional steps after the first must leave alone: the findings table's 分析项目
// and the comparison's 项目 are items, not the projects (專案) of Taiwan's phrase table.
constexpr std::string_view kKeptTraditionalWords = R"(項目 項目
)";
// clang-format on

opencc::DictPtr wordDictionary(std::string_view words) {
    auto lexicon = std::make_shared<opencc::Lexicon>();
    for (std::size_t pos = 0; pos < words.size();) {
        const std::size_t end = words.find('\n', pos);
        const std::string_view line = words.substr(pos, end - pos);
        const std::size_t blank = line.find(' ');
        lexicon->Add(
            opencc::DictEntryFactory::New(std::string(line.substr(0, blank)), std::string(line.substr(blank + 1))));
        pos = end + 1;
    }
    lexicon->Sort();
    // A trie, as OpenCC keeps its own dictionaries: it is asked at every character of every text.
    return opencc::MarisaDict::NewFromDict(opencc::TextDict(lexicon));
}

// OpenCC's profile `config` with the almanac's words put first, in the segmentation and in the first step
// of the conversion chain.
std::unique_ptr<opencc::Converter> almanacConverter(const char* config) {
    const opencc::ConverterPtr profile = opencc::Config().NewFromFile(config);
    const opencc::DictPtr almanac = wordDictionary(kAlmanacWords);
    const auto segmentation = std::dynamic_pointer_cast<opencc::MaxMatchSegmentation>(profile->GetSegmentation());
    std::list<opencc::ConversionPtr> steps = profile->GetConversionChain()->GetConversions();
    if (!segmentation || steps.empty())
        throw DictionaryError(std::string("OpenCC 的配置 ") + config + " 与预期的不同");
    const opencc::DictPtr kept = wordDictionary(kKeptTraditionalWords);
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        const opencc::DictPtr first = step == steps.begin() ? almanac : kept;
        *step = std::make_shared<opencc::Conversion>(
            std::make_shared<opencc::DictGroup>(std::list<opencc::DictPtr>{first, (*step)->GetDict()}));
    }
    return std::make_unique<opencc::Converter>(
        config,
        std::make_shared<opencc::MaxMatchSegmentation>(
            std::make_shared<opencc::DictGroup>(std::list<opencc::DictPtr>{almanac, segmentation->GetDict()})),
        std::make_shared<opencc::ConversionChain>(steps));
}

// One converter per profile, built the first time it is needed and kept for the process.
const opencc::Converter& converterFor(Script script) {
    const auto load = [](const char* config) {
        try {
            return almanacConverter(config);
        } catch (const opencc::Exception& e) {
            throw DictionaryError(std::string("OpenCC 的字典无法载入（") + config + "）：" + e.what());
        }
    };
    if (script == Script::HongKong) {
        static const auto hongKong = load("s2hk.json");
        return *hongKong;
    }
    static const auto taiwan = load("s2twp.json");
    return *taiwan;
}

// OpenCC writes the Simplified 凶 as 兇 (violent) on its own and in some phrases (兇星) but keeps 凶 in
// others (吉凶, 凶日). In the almanac every 凶 is the ill-omened one, whose Traditional form is 凶 too: one
// form throughout. A Simplified text holds no 兇 of its own, so each one in the output came from a 凶.
std::string convertPlain(std::string_view text, Script script) {
    std::string out = converterFor(script).Convert(std::string(text));
    constexpr std::string_view kViolent = "兇", kOmen = "凶";
    for (std::size_t at = out.find(kViolent); at != std::string::npos; at = out.find(kViolent, at + kOmen.size()))
        out.replace(at, kViolent.size(), kOmen);
    return out;
}

// The length in bytes of the blank at the start of `text` (a space, a tab or the ideographic space U+3000),
// or 0.
std::size_t blankAt(std::string_view text) {
    if (text.empty())
        return 0;
    if (text[0] == ' ' || text[0] == '\t')
        return 1;
    return text.substr(0, 3) == "\u3000" ? 3 : 0;
}

// The layout of a text: the display column of every blank and of every line end. Two texts with the same
// layout show their columns in the same places.
std::vector<std::size_t> layoutOf(std::string_view text) {
    std::vector<std::size_t> marks;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            marks.push_back(column);
            marks.push_back(std::string_view::npos);
            column = 0;
            ++i;
        } else if (const std::size_t blank = blankAt(text.substr(i))) {
            marks.push_back(column);
            column += blank == 3 ? 2 : 1;
            i += blank;
        } else {
            const auto c = static_cast<unsigned char>(text[i]);
            const std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            column += displayWidth(text.substr(i, len));
            i += len;
        }
    }
    marks.push_back(column);
    return marks;
}

// One line converted word by word (a word being a run of characters between blanks); after a word whose
// width changed, the following blanks give or take the difference, keeping at least one blank between words.
std::string convertKeepingColumns(std::string_view line, Script script) {
    std::string out;
    long long excess = 0; // columns the converted line runs ahead of the Simplified one
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t blanks = 0, width = 0;
        for (std::size_t b; (b = blankAt(line.substr(i + blanks))) != 0; blanks += b)
            width += b == 3 ? 2 : 1;
        if (blanks > 0) {
            if (excess == 0) {
                out.append(line.substr(i, blanks));
            } else {
                const long long kept = std::max<long long>(1, static_cast<long long>(width) - excess);
                excess -= static_cast<long long>(width) - kept;
                out.append(static_cast<std::size_t>(kept), ' ');
            }
            i += blanks;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && blankAt(line.substr(end)) == 0)
            ++end;
        const std::string_view word = line.substr(i, end - i);
        const std::string converted = convertPlain(word, script);
        excess += static_cast<long long>(displayWidth(converted)) - static_cast<long long>(displayWidth(word));
        out += converted;
        i = end;
    }
    return out;
}

} // namespace

void loadDictionaries(Script script) {
    if (script != Script::Simplified)
        converterFor(script);
}

std::string convert(std::string_view text, Script script) {
    if (script == Script::Simplified || text.empty())
        return std::string(text);
    std::string converted = convertPlain(text, script);
    if (layoutOf(converted) == layoutOf(text))
        return converted;
    // Some phrase changed its width: convert line by line, and word by word where a line's layout moved.
    std::string out;
    out.reserve(converted.size() + 16);
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        std::string lineConverted = convertPlain(line, script);
        out += layoutOf(lineConverted) == layoutOf(line) ? lineConverted : convertKeepingColumns(line, script);
        if (last)
            break;
        out += '\n';
        pos = end + 1;
    }
    return out;
}

} // namespace xichen::traditional
