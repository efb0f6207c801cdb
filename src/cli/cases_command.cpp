// The cases subcommand: the case book from the command line (list, show, add, remove, restore, export,
// import, backup), and `--case N` on the subcommands that take a couple or a birth.
#include "calendar/birth.h"
#include "calendar/input_error.h"
#include "calendar/lunar_entry.h"
#include "casebook/case_book.h"
#include "casebook/case_book_path.h"
#include "casebook/case_lines.h"
#include "cli/command.h"
#include "cli/form_entries.h"
#include "cli/json.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

namespace xichen::cli {
namespace {

using casebook::Case;
using casebook::CaseBook;
using casebook::CaseBookError;

// The actions listed here must match the `actions` list in runCases, which refuses any other word.
constexpr std::string_view kCasesHelp = R"(xichen cases list [--search 文字] [--deleted] [--json]
xichen cases show 编号 [--json]
xichen cases add --groom "Y-M-D H:M" --bride "Y-M-D H:M" [--groom-lunar] [--bride-lunar]
                 [--groom-place 城市 | --groom-longitude 度] [--bride-place 城市 | --bride-longitude 度]
                 [--clock-time] [--groom-name 姓名] [--bride-name 姓名] [--father 龙] [--mother 蛇]
                 [--note 备注] [--contact 联系方式] [--status 咨询中|已定日|已完婚] [--now "Y-M-D H:M:S"] [--json]
xichen cases remove 编号 | restore 编号 [--now "Y-M-D H:M:S"]
xichen cases export > 案例.jsonl      xichen cases import 案例.jsonl | -      xichen cases backup 文件
  案例簿：每对新人的出生资料、联系方式、备注、状态（咨询中、已定日、已完婚）与历次分析、挑选、对比、定日的记录。
  所有动作都接受 --book 文件，默认为 ~/.local/share/xichentong/cases.db（XDG_DATA_HOME 下的 xichentong/cases.db；
  从构建目录运行且程序旁已有 cases.db 时用那一个）。
  list：未删除的案例，最近修改的在前；--search 找姓名、出生日期、状态、联系方式、备注、定日中含该文字的案例
        （“丽”找到王丽）；--deleted 列出回收站。
  show：一个案例的全部内容与历史；--json 为导出格式的一行。
  add：选项同 xichen analyze（父母属相不填为不详），另有 --note、--contact、--status（默认 咨询中）；
       输出新案例的编号（--json：{"id":编号}）。
  remove：移入回收站，保留 30 天后删除；restore：从回收站取回。
  export：全部案例（回收站的也在内）为 JSON Lines，一行一个案例，出生按输入的历法、闰月与分钟；
  import：读入 export 的输出；有一行不对时说明行号，一个案例也不导入；编号已被占用的案例得到新编号。
  backup：用 SQLite 的在线备份把案例簿复制为新文件（不覆盖已有的文件）。
  案例簿被其他程序锁定、只读、损坏或由较新版本写成时不写入，错误行说明原因（代码 2）。
  --case 编号：analyze、scan、compare、match 取该案例的两人（chart 取新郎，加 --bride 取新娘），
  与逐项写出这些选项的结果相同；--book 文件 同上。
)";

// "--book" wins. Otherwise the default path is derived from the program's folder, which lets a
// build-folder cases.db be chosen.
std::string bookPath(Arguments& args) {
    if (auto book = args.value("book"))
        return *book;
    return casebook::defaultCaseBookPath(casebook::programFolder());
}

// Opens the book; a book opened for writing is rid of the cases that have been in its 回收站 too long.
std::unique_ptr<CaseBook> openBook(const std::string& path, bool write, const calendar::Moment& now) {
    try {
        auto book = std::make_unique<CaseBook>(path, casebook::OpenOptions{.write = write});
        if (write)
            book->purge(now);
        return book;
    } catch (const CaseBookError& e) {
        // Case-book failures (locked, read-only, damaged, newer) become usage errors, so the run
        // exits with 2.
        throw UsageError(e.what());
    }
}

std::int64_t caseNumber(std::string_view text, std::string_view what) {
    std::int64_t id = 0;
    // The whole text must be consumed and the number positive: "12a", "0", "-3" and "+5" are all
    // refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size() || id <= 0)
        throw UsageError(std::string(what) + " \"" + calendar::shownInput(text) + "\" 无效，应为案例的编号（正整数）");
    return id;
}

// The words after the action that are no options.
std::vector<std::string> afterAction(Arguments& args) {
    // The first positional is always the action word, which runCases has already confirmed exists.
    // Taking the positionals marks them used for finish.
    std::vector<std::string> words = args.positionals();
    words.erase(words.begin()); // the action
    return words;
}

// The one positional argument of an action: the case's number, or a file.
std::string onePositional(Arguments& args, std::string_view action, std::string_view what) {
    // Exactly one word must follow the action; none or two gives the same message.
    const std::vector<std::string> words = afterAction(args);
    if (words.size() != 1)
        throw UsageError("xichen cases " + std::string(action) + " 需要一个" + std::string(what));
    return words[0];
}

// Refuses words after an action that takes none.
void noPositional(Arguments& args) {
    if (const std::vector<std::string> words = afterAction(args); !words.empty())
        throw UsageError("无法识别的参数 " + calendar::shownInput(words[0]));
}

// A parent's animal when the option is given; not given is 不详.
std::optional<calendar::Branch> knownAnimal(Arguments& args, std::string_view option, std::string_view who) {
    // An option not given means unknown (nullopt). A given text that names no animal is refused,
    // not treated as unknown.
    const std::optional<std::string> text = args.value(option);
    if (!text)
        return std::nullopt;
    const std::optional<calendar::Branch> animal = calendar::animalOf(*text);
    if (!animal)
        throw UsageError(std::string(who) + "的属相“" + calendar::shownInput(*text) + "”无效，应为 " +
                         std::string(calendar::kAnimalText) + " 之一");
    return animal;
}

std::string textOrDash(const std::string& text) {
    return text.empty() ? "-" : text;
}

std::string animalText(const std::optional<calendar::Branch>& b) {
    return b ? std::string(b->animal()) : "不详";
}

// Newlines become spaces, so a multi-line note fits one table row.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

int listCases(Arguments& args, Io& io, const std::string& format, const std::string& path) {
    const std::optional<std::string> search = args.value("search");
    const bool recycled = args.flag("deleted");
    noPositional(args);
    args.finish();
    // A listing only reads, so no purge and no `now` are needed.
    const std::unique_ptr<CaseBook> book = openBook(path, false, {});
    std::vector<casebook::CaseSummary> cases;
    try {
        cases = book->list(search.value_or(""), recycled);
    } catch (const CaseBookError& e) {
        throw UsageError(e.what());
    }
    if (format == "json") {
        JsonWriter w;
        w.beginObject().key("cases").beginArray();
        for (const casebook::CaseSummary& c : cases) {
            w.beginObject().field("id", static_cast<long long>(c.id)).field("groomName", c.groomName);
            w.field("brideName", c.brideName).field("groomBirth", c.groomBirth).field("brideBirth", c.brideBirth);
            w.field("status", casebook::statusText(c.status)).field("chosenDay", c.chosenDay);
            w.field("updated", c.updated).field("notes", c.notes).key("deleted");
            // "deleted" is the deletion time for a case in the 回收站 and null for any other case.
            if (c.deleted)
                w.value(*c.deleted);
            else
                w.null();
            w.endObject();
        }
        w.endArray().endObject();
        io.out << w.str() << "\n";
        return 0;
    }
    if (cases.empty()) {
        // A search gets its own message first; otherwise the message depends on whether the 回收站
        // was listed.
        io.out << (search ? "没有含“" + *search + "”的案例"
                          : std::string(recycled ? "回收站是空的" : "案例簿中没有案例"))
               << "\n";
        return 0;
    }
    std::vector<std::vector<std::string>> rows{
        {"编号", "新郎", "新娘", "新郎出生", "新娘出生", "状态", "定日", recycled ? "删除时间" : "修改时间", "备注"}};
    for (const casebook::CaseSummary& c : cases)
        rows.push_back({std::to_string(c.id), textOrDash(c.groomName), textOrDash(c.brideName), c.groomBirth,
                        c.brideBirth, std::string(casebook::statusText(c.status)), textOrDash(c.chosenDay),
                        recycled ? c.deleted.value_or("") : c.updated, oneLine(c.notes)});
    io.out << alignedTable(rows);
    return 0;
}

/// Case `id` of the book at `path`, opened to read; a case the book does not hold is bad input.
std::optional<Case> storedCase(const std::string& path, std::int64_t id) {
    // A book error and a missing number both become usage errors, so callers may dereference the
    // result.
    const std::unique_ptr<CaseBook> book = openBook(path, false, {});
    std::optional<Case> c;
    try {
        c = book->find(id);
    } catch (const CaseBookError& e) {
        throw UsageError(e.what());
    }
    if (!c)
        throw UsageError("案例簿中没有案例 " + std::to_string(id));
    return c;
}

int showCase(Arguments& args, Io& io, const std::string& format, const std::string& path) {
    // Reads the single number before finish, so any extra word is refused first.
    const std::int64_t id = caseNumber(onePositional(args, "show", "案例编号"), "案例编号");
    args.finish();
    const std::optional<Case> c = storedCase(path, id);
    if (format == "json") {
        io.out << casebook::caseLine(*c) << "\n";
        return 0;
    }
    // A two-column table of labels and values; empty names, contact, notes and chosen day show as
    // "-".
    std::vector<std::vector<std::string>> rows{
        {"案例", std::to_string(c->id) + (c->deleted ? "（在回收站，删除于 " + *c->deleted + "）" : "")},
        {"状态", std::string(casebook::statusText(c->status))},
        {"新郎", textOrDash(c->couple.groomName) + "  " + casebook::birthText(c->couple.groom)},
        {"新娘", textOrDash(c->couple.brideName) + "  " + casebook::birthText(c->couple.bride)},
        {"新郎父母属相", "父 " + animalText(c->couple.parents.father) + "、母 " + animalText(c->couple.parents.mother)},
        {"联系方式", textOrDash(oneLine(c->contact))},
        {"备注", textOrDash(oneLine(c->notes))},
        {"定日", textOrDash(c->chosenDay)},
        {"建立", c->created},
        {"修改", c->updated},
    };
    io.out << alignedTable(rows);
    if (!c->history.empty()) {
        // History rows appear only when the case has any; a missing score shows as "-".
        std::vector<std::vector<std::string>> history{{"时间", "类别", "对象", "结论", "分数"}};
        for (const casebook::HistoryEntry& e : c->history)
            history.push_back({e.made, std::string(casebook::kindText(e.kind)), textOrDash(e.subject),
                               textOrDash(oneLine(e.verdict)), e.score ? std::to_string(*e.score) : "-"});
        io.out << "\n历史：\n" << alignedTable(history);
    }
    return 0;
}

int addCase(Arguments& args, Io& io, const std::string& format, const std::string& path) {
    Case c;
    const bool clockTime = args.flag("clock-time");
    c.couple.groom = birthOption(args, "groom", "新郎", clockTime);
    c.couple.bride = birthOption(args, "bride", "新娘", clockTime);
    // What is left to refuse: a date or clock time that does not exist.
    calendar::resolveBirth(c.couple.groom, "新郎");
    calendar::resolveBirth(c.couple.bride, "新娘");
    c.couple.groomName = args.value("groom-name").value_or("");
    c.couple.brideName = args.value("bride-name").value_or("");
    c.couple.parents.father = knownAnimal(args, "father", "新郎父亲");
    c.couple.parents.mother = knownAnimal(args, "mother", "新郎母亲");
    c.notes = args.value("note").value_or("");
    c.contact = args.value("contact").value_or("");
    // Without --status, the case keeps its own value; a text statusOfText cannot read is refused
    // with the list of choices.
    if (auto status = args.value("status")) {
        const std::optional<casebook::CaseStatus> s = casebook::statusOfText(*status);
        if (!s)
            throw UsageError("--status \"" + calendar::shownInput(*status) + "\" 无效，应为 " +
                             std::string(casebook::statusChoices()) + " 之一");
        c.status = *s;
    }
    // `now` is read before noPositional and finish, like every other option, so finish does not
    // refuse it.
    const calendar::Moment now = nowOption(args);
    noPositional(args);
    args.finish();
    // The book is opened for writing, and purged, only after all input is checked, so bad input
    // leaves the book untouched.
    const std::unique_ptr<CaseBook> book = openBook(path, true, now);
    std::int64_t id = 0;
    try {
        id = book->add(c, now);
    } catch (const CaseBookError& e) {
        throw UsageError(e.what());
    }
    // JSON is written by hand because the reply is one number: {"id":12}.
    if (format == "json")
        io.out << "{\"id\":" << id << "}\n";
    else
        io.out << id << "\n";
    return 0;
}

int removeOrRestore(Arguments& args, Io& io, bool restore, const std::string& path) {
    // `now` serves both the purge done when opening and the time stamped on the removal or
    // restore.
    const calendar::Moment now = nowOption(args);
    const std::int64_t id = caseNumber(onePositional(args, restore ? "restore" : "remove", "案例编号"), "案例编号");
    args.finish();
    const std::unique_ptr<CaseBook> book = openBook(path, true, now);
    try {
        if (restore)
            book->restore(id, now);
        else
            book->remove(id, now);
    } catch (const CaseBookError& e) {
        throw UsageError(e.what());
    }
    io.out << "案例 " << id
           << (restore ? " 已从回收站取回"
                       : " 已移入回收站（保留 " + std::to_string(CaseBook::kRecycleDays) + " 天，可用 restore 取回）")
           << "\n";
    return 0;
}

int exportCases(Arguments& args, Io& io, const std::string& path) {
    noPositional(args);
    args.finish();
    const std::unique_ptr<CaseBook> book = openBook(path, false, {});
    try {
        // Export only reads, so the book is not opened for writing and no purge runs.
        io.out << book->exportLines();
    } catch (const CaseBookError& e) {
        throw UsageError(e.what());
    }
    return 0;
}

int importCases(Arguments& args, Io& io, const std::string& path) {
    const calendar::Moment now = nowOption(args);
    const std::string file = onePositional(args, "import", "文件（或 - 表示标准输入）");
    args.finish();
    std::string text;
    if (file == "-") {
        // "-" reads all of standard input as one text.
        text.assign(std::istreambuf_iterator<char>(io.in), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw UsageError("无法读取文件 " + calendar::shownInput(file));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // bad() catches a read failure after a successful open; a short read would otherwise
        // import a partial file.
        if (in.bad())
            throw UsageError("无法读取文件 " + calendar::shownInput(file));
    }
    // The book is opened only after the file has been read, so an unreadable file never triggers a
    // purge.
    const std::unique_ptr<CaseBook> book = openBook(path, true, now);
    casebook::ImportResult result;
    try {
        result = book->importLines(text);
    } catch (const CaseBookError& e) {
        throw UsageError(e.what());
    }
    io.out << "导入 " << result.ids.size() << " 个案例";
    // Numbers follow "：" and are then joined by "、", e.g. "导入 2 个案例：5、6"; an empty import prints
    // only the count.
    for (std::size_t i = 0; i < result.ids.size(); ++i)
        io.out << (i == 0 ? "：" : "、") << result.ids[i];
    io.out << "\n";
    return 0;
}

int backupCases(Arguments& args, Io& io, const std::string& path) {
    const std::string target = onePositional(args, "backup", "备份文件名");
    args.finish();
    // A backup reads from a book opened read-only.
    const std::unique_ptr<CaseBook> book = openBook(path, false, {});
    try {
        book->backup(target);
    } catch (const CaseBookError& e) {
        throw UsageError(e.what());
    }
    io.out << "案例簿已备份到 " << target << "\n";
    return 0;
}

int runCases(Arguments& args, Io& io) {
    // Shared options are read first, so every action accepts --json and --book.
    const std::string format = formatOption(args, {"json"});
    const std::string path = bookPath(args);
    // The action is the first word that is no option.
    const std::vector<std::string> actions = {"list", "show", "add", "remove", "restore", "export", "import", "backup"};
    std::string action;
    {
        // A copy is used to find the action, so the real arguments keep the action word untaken
        // for afterAction and finish.
        Arguments peek = args;
        const std::vector<std::string> words = peek.positionals();
        if (words.empty())
            throw UsageError("xichen cases 需要一个动作：list、show、add、remove、restore、export、import 或 backup");
        action = words[0];
    }
    if (std::find(actions.begin(), actions.end(), action) == actions.end())
        throw UsageError("未知的动作 " + calendar::shownInput(action) +
                         "，应为 list、show、add、remove、restore、export、import 或 backup");
    if (action == "list")
        return listCases(args, io, format, path);
    if (action == "show")
        return showCase(args, io, format, path);
    if (action == "add")
        return addCase(args, io, format, path);
    if (action == "remove" || action == "restore")
        return removeOrRestore(args, io, action == "restore", path);
    if (action == "export")
        return exportCases(args, io, path);
    if (action == "import")
        return importCases(args, io, path);
    // Only backup can remain after the membership check above.
    return backupCases(args, io, path);
}

const Registrar casesRegistrar{
    {"cases", "案例簿：列出、查看、新建、删除、导出、导入、备份案例", kCasesHelp, &runCases}};

// ---- --case N on the subcommands that take a couple or a birth ----

// How a subcommand writes a couple's options; what it cannot take is refused rather than left out.
struct CoupleForm {
    // Matched against the subcommand name given to caseWords.
    std::string_view command;
    // Option stems for the two births; chart leaves both empty and takes one birth through
    // "--birth".
    std::string_view first, second;        // the options of the two births ("groom", "man")
    // Each flag says which options of a stored couple the subcommand can take; place, clockTime,
    // names and parents each gate one kind of option.
    bool place, clockTime, names, parents; // every one takes a lunar birth
};
// match names its people man and woman and takes no parents. chart takes neither names nor
// parents.
constexpr CoupleForm kCoupleForms[] = {
    {"analyze", "groom", "bride", true, true, true, true}, {"scan", "groom", "bride", true, true, true, true},
    {"compare", "groom", "bride", true, true, true, true}, {"match", "man", "woman", true, true, true, false},
    {"chart", "", "", true, true, false, false},
};

// Pads a value below 10 with a leading zero: 5 → "05".
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string momentWords(const calendar::Birth& b) {
    // Rebuilds the entered text: month and day unpadded, time padded. A lunar leap birth gives
    // "2023-闰2-4 10:05", and ":SS" is added only when the second is non-zero.
    return std::to_string(b.year) + "-" + (b.leapMonth ? "闰" : "") + std::to_string(b.month) + "-" +
           std::to_string(b.day) + " " + twoDigits(b.hour) + ":" + twoDigits(b.minute) +
           (b.second != 0 ? ":" + twoDigits(b.second) : "");
}

std::string degreesWords(double longitude) {
    char buffer[32];
    // to_chars writes the shortest text that reads back to the same double, e.g. 116.4 → "116.4".
    // The fallback would give six decimals.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, longitude);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(longitude);
}

// Appends one birth's options; `prefix` is "groom-" and the like, or empty for chart.
void birthWords(std::vector<std::string>& words, const calendar::Birth& b, const std::string& option,
                const std::string& prefix, const CoupleForm& form, const std::string& who, std::int64_t id) {
    const std::string refused = "案例 " + std::to_string(id) + " 中" + who;
    // A non-zero second is refused for commands other than chart, which read only to the minute,
    // instead of being dropped.
    if (b.second != 0 && form.command != "chart")
        throw UsageError(refused + "的出生时刻有秒，xichen " + std::string(form.command) + " 只读到分钟");
    // A stored birthplace is refused when the subcommand does not use true solar time, rather than
    // silently ignored.
    if (b.place && !form.place)
        throw UsageError(refused + "有出生地（真太阳时），xichen " + std::string(form.command) + " 不按真太阳时计算");
    words.push_back("--" + option);
    words.push_back(momentWords(b));
    // The lunar option is formed from the prefix: "--groom-lunar" for analyze, or "--lunar" for
    // chart, whose prefix is empty.
    if (b.kind == calendar::CalendarKind::Lunar)
        words.push_back("--" + prefix + "lunar");
    // A named place is written as --…place; a place with only a longitude is written as
    // --…longitude.
    if (b.place && !b.place->name.empty())
        words.insert(words.end(), {"--" + prefix + "place", b.place->name});
    else if (b.place)
        words.insert(words.end(), {"--" + prefix + "longitude", degreesWords(b.place->longitude)});
}

// The words of a subcommand with `--case N` replaced by the options of that case.
std::vector<std::string> caseWords(std::string_view command, std::vector<std::string> words) {
    // Finds "--name" or "--name=…" in the raw words, the same two forms Arguments accepts.
    const auto given = [&words](std::string_view name) {
        return std::find_if(words.begin(), words.end(), [name](const std::string& w) {
            return w == "--" + std::string(name) || w.rfind("--" + std::string(name) + "=", 0) == 0;
        });
    };
    auto at = given("case");
    // Without --case the words pass through unchanged.
    if (at == words.end())
        return words;
    const CoupleForm* form = nullptr;
    for (const CoupleForm& f : kCoupleForms)
        if (f.command == command)
            form = &f;
    // For other commands --case stays in the words, so the command's own finish refuses it.
    if (!form)
        return words; // the subcommand rejects the option itself
    std::string number;
    std::size_t taken = 1;
    // "--case=7" is one word and "--case 7" is two. The option is erased before the other
    // searches, so its value cannot be mistaken for an option.
    if (at->find('=') != std::string::npos) {
        number = at->substr(at->find('=') + 1);
    } else if (at + 1 != words.end()) {
        number = *(at + 1);
        taken = 2;
    } else {
        throw UsageError("选项 --case 缺少值");
    }
    const std::int64_t id = caseNumber(number, "--case");
    words.erase(at, at + static_cast<std::ptrdiff_t>(taken));
    const bool chart = command == "chart";
    bool bride = false;
    if (chart) {
        // Only for chart, --bride selects the bride's birth and is removed, because it only serves
        // this choice.
        if (auto b = given("bride"); b != words.end()) {
            bride = true;
            words.erase(b);
        }
    }
    std::string path;
    // --book is consumed here, in either form, and only picks the case book; without it the
    // default path is used.
    if (auto book = given("book"); book != words.end()) {
        if (book->find('=') != std::string::npos) {
            path = book->substr(book->find('=') + 1);
            words.erase(book);
        } else if (book + 1 != words.end()) {
            path = *(book + 1);
            words.erase(book, book + 2);
        } else {
            throw UsageError("选项 --book 缺少值");
        }
    } else {
        path = casebook::defaultCaseBookPath(casebook::programFolder());
    }
    // These are the options the case fills in. For analyze: groom, groom-lunar, groom-place,
    // groom-longitude, groom-name, the same for bride, then clock-time, father and mother. Giving
    // any of them with --case is refused rather than letting one override the other.
    std::vector<std::string> taken_options;
    if (chart) {
        taken_options = {"birth", "lunar", "sex", "place", "longitude", "clock-time"};
    } else {
        for (std::string_view who : {form->first, form->second})
            for (std::string_view suffix : {"", "-lunar", "-place", "-longitude", "-name"})
                taken_options.push_back(std::string(who) + std::string(suffix));
        taken_options.insert(taken_options.end(), {"clock-time", "father", "mother"});
    }
    for (const std::string& option : taken_options)
        if (given(option) != words.end())
            throw UsageError("--case 与 --" + option + " 不能同时给出（案例已给出两人的出生资料）");

    // Reads the case after all word checks, so a bad command line is refused before the book is
    // opened.
    const std::optional<Case> c = storedCase(path, id);
    const calendar::Couple& couple = c->couple;
    std::vector<std::string> extra;
    if (chart) {
        const calendar::Birth& b = bride ? couple.bride : couple.groom;
        birthWords(extra, b, "birth", "", *form, bride ? "新娘" : "新郎", id);
        extra.insert(extra.end(), {"--sex", bride ? "女" : "男"});
        if (b.clockTime)
            extra.push_back("--clock-time");
    } else {
        // Couple commands have a single --clock-time for both people, so a case with mixed clocks
        // cannot be expressed and is refused.
        if (couple.groom.clockTime != couple.bride.clockTime)
            throw UsageError("案例 " + std::to_string(id) + " 中只有一人按钟表时间读，xichen " + std::string(command) +
                             " 的 --clock-time 对两人同时有效");
        if (couple.groom.clockTime && !form->clockTime)
            throw UsageError("案例 " + std::to_string(id) + " 的出生时刻按钟表时间读，xichen " + std::string(command) +
                             " 不接受 --clock-time");
        const std::string first(form->first), second(form->second);
        birthWords(extra, couple.groom, first, first + "-", *form, "新郎", id);
        birthWords(extra, couple.bride, second, second + "-", *form, "新娘", id);
        // One --clock-time covers both births, since both were just checked to agree.
        if (couple.groom.clockTime)
            extra.push_back("--clock-time");
        // Names and parents are added only when the form takes them and the case holds them;
        // unknown parents add no option.
        if (form->names && !couple.groomName.empty())
            extra.insert(extra.end(), {"--" + first + "-name", couple.groomName});
        if (form->names && !couple.brideName.empty())
            extra.insert(extra.end(), {"--" + second + "-name", couple.brideName});
        if (form->parents && couple.parents.father)
            extra.insert(extra.end(), {"--father", std::string(couple.parents.father->animal())});
        if (form->parents && couple.parents.mother)
            extra.insert(extra.end(), {"--mother", std::string(couple.parents.mother->animal())});
    }
    // The case's options go at the end; Arguments finds options by name, so their position does
    // not matter.
    words.insert(words.end(), extra.begin(), extra.end());
    return words;
}

// The comma expression installs caseWords at static initialization and stores true, so the reader
// is set before any command runs.
const bool caseReaderSet = (setCaseOptionReader(&caseWords), true);

} // namespace

} // namespace xichen::cli
