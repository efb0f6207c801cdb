// The shape of every subcommand's JSON, which the web page and scripts read: the keys in order and the
// kind of each value ("s" text, "n" number, "b" true or false, null, {…} an object, […] an array with the
// shapes its elements take). A key renamed, dropped, moved or retyped fails here; new keys go last.
#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <unistd.h>

using xichen::cli::testing::run;

namespace {

// A reader of the tool's own JSON (one value, no blanks between tokens but those inside texts).
class Shape {
public:
    // Keeps only a view of the text, so the string it reads must outlive the Shape; m_pos starts
    // at 0 and only moves forward.
    explicit Shape(std::string_view json) : m_json(json) {}
    // Reads one value from the start and accepts only an empty rest or a single newline after it;
    // any other rest adds "<trailing>", so output after the JSON fails the comparison. For example
    // "{\"id\":1}\n" gives "{id:n}".
    std::string of() {
        const std::string shape = value();
        return m_pos == m_json.size() || m_json.substr(m_pos) == "\n" ? shape : shape + "<trailing>";
    }

private:
    // Chooses by the first character at m_pos: objects, arrays and texts go to their readers, and
    // "<end>" stands for input that ran out where a value was due.
    std::string value() {
        if (m_pos >= m_json.size())
            return "<end>";
        const char c = m_json[m_pos];
        if (c == '{')
            return object();
        if (c == '[')
            return array();
        if (c == '"') {
            text();
            return "s";
        }
        // The literal words are tried before numbers; true and false both become "b", while null
        // keeps its own name so a value that is sometimes absent shows as null.
        for (const std::string_view word : {"true", "false", "null"})
            if (m_json.substr(m_pos, word.size()) == word) {
                m_pos += word.size();
                return word == "null" ? "null" : "b";
            }
        // A number is any run of these characters, so "-1.5e3" reads as "n". When none match,
        // m_pos stays where it is and "<bad>" goes into the shape.
        const std::size_t start = m_pos;
        while (m_pos < m_json.size() && std::string_view("-+.eE0123456789").find(m_json[m_pos]) != std::string::npos)
            ++m_pos;
        return m_pos > start ? "n" : "<bad>";
    }
    // Starts on the opening quote and ends one past the closing one. A backslash makes the next
    // character literal, so a\"b comes back as a"b and \n comes back as n. Object keys are read
    // this way; value() discards the text and keeps only "s".
    std::string text() {
        std::string out;
        for (++m_pos; m_pos < m_json.size() && m_json[m_pos] != '"'; ++m_pos) {
            if (m_json[m_pos] == '\\')
                ++m_pos;
            out += m_json[m_pos];
        }
        ++m_pos;
        return out;
    }
    // Expects key, colon, value and an optional comma, with no blanks, as the tool writes them;
    // the colon is skipped without being checked. Keys stay in document order, so {"b":1,"a":"x"}
    // gives {b:n,a:s} and a moved key changes the shape.
    std::string object() {
        std::string out = "{";
        ++m_pos;
        while (m_pos < m_json.size() && m_json[m_pos] != '}') {
            out += text() + ":";
            ++m_pos; // ':'
            out += value();
            if (m_json[m_pos] == ',') {
                out += ',';
                ++m_pos;
            }
        }
        ++m_pos;
        return out + "}";
    }
    // Records each distinct element shape once, in first-seen order, and joins them with "|". For
    // example [1,"x",2] gives [n|s] and an empty array gives []. The set finds repeats and the
    // vector keeps the order.
    std::string array() {
        std::set<std::string> shapes;
        std::vector<std::string> ordered;
        ++m_pos;
        while (m_pos < m_json.size() && m_json[m_pos] != ']') {
            if (std::string s = value(); shapes.insert(s).second)
                ordered.push_back(s);
            if (m_json[m_pos] == ',')
                ++m_pos;
        }
        ++m_pos;
        std::string out = "[";
        for (std::size_t i = 0; i < ordered.size(); ++i)
            (out += i ? "|" : "") += ordered[i];
        return out + "]";
    }

    std::string_view m_json;
    std::size_t m_pos = 0;
};

} // namespace

TEST(JsonShape, EverySubcommand) {
    // withCouple inserts these words right after the subcommand word, for analyze, scan and
    // compare.
    const std::vector<std::string> couple = {"--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05"};
    const auto withCouple = [&couple](std::vector<std::string> args) {
        args.insert(args.begin() + 1, couple.begin(), couple.end());
        return args;
    };
    // The process id in the name keeps concurrent runs of this test from sharing one book.
    const std::filesystem::path book =
        std::filesystem::temp_directory_path() / ("xichen-json-shape-" + std::to_string(::getpid()) + ".db");
    // A leftover book would already hold cases. Starting empty makes "cases add" return id 1,
    // which "cases show 1" then reads, and leaves "cases list" holding just that record, so these
    // three cases must keep their order.
    std::filesystem::remove(book);
    const struct {
        std::vector<std::string> args;
        std::string shape;
    } cases[] = {
        {{"almanac", "2025-10-03", "--json"},
         "{date:s,pillar:s,duty:s,dayGod:{name:s,kind:s},clash:{animal:s,pillar:s,sha:s},pengzu:[s],mansion:{name:s,"
         "luck:s},directions:{喜神:s,福神:s,财神:s,阳贵:s,阴贵:s},fetus:s,goodGods:[s],badGods:[],grade:{name:s,row:s,"
         "virtue:b},yi:[{act:s,why:[s]}],ji:[{act:s,why:[s]}],hours:[{branch:s,pillar:s,god:s,kind:s,clash:{animal:s,"
         "pillar:s,sha:s},from:s,to:s,noble:b,salary:b,dayBreak:b,roadEmpty:b,fiveMiss:b,void:b,heavenGate:b}],"
         "monthPillar:s,termDay:b,monthNote:s}"},
        {{"analyze", "--date", "2025-10-03", "--json"},
         "{header:s,report:s,findings:[{item:s,result:s,stars:s,verdict:s,remedy:s,explanation:s,bad:b,rule:s}],"
         "advice:s,advice2:null,warnings:[s],solarMoment:{groom:null,bride:null},almanac:{date:s,pillar:s,duty:s,"
         "dayGod:{name:s,"
         "kind:s},clash:{animal:s,pillar:s,sha:s},pengzu:[s],mansion:{name:s,luck:s},directions:{喜神:s,福神:s,财神:s,"
         "阳贵:s,阴贵:s},fetus:s,goodGods:[s],badGods:[],grade:{name:s,row:s,virtue:b},yi:[{act:s,why:[s]}],ji:[{act:s,"
         "why:[s]}],hours:[{branch:s,pillar:s,god:s,kind:s,clash:{animal:s,pillar:s,sha:s},from:s,to:s,noble:b,salary:"
         "b,dayBreak:b,roadEmpty:b,fiveMiss:b,void:b,heavenGate:b}],monthPillar:s,termDay:b,monthNote:s},luckyHours:[{"
         "branch:s,from:s,to:s,why:[s]}]}"},
        {{"analyze", "--date", "2025-10-12", "--quick", "--groom-place", "乌鲁木齐", "--json"},
         "{header:s,report:s,findings:[{item:s,result:s,stars:s,verdict:s,remedy:s,explanation:s,bad:b,rule:s}],"
         "advice:s,advice2:s,warnings:[s],solarMoment:{groom:s,bride:null},almanac:{date:s,pillar:s,duty:s,dayGod:{"
         "name:s,kind:"
         "s},clash:{animal:s,pillar:s,sha:s},pengzu:[s],mansion:{name:s,luck:s},directions:{喜神:s,福神:s,财神:s,阳贵:"
         "s,阴贵:s},fetus:s,goodGods:[s],badGods:[s],grade:{name:s,row:s,virtue:b},yi:[],ji:[{act:s,why:[s]}],hours:[{"
         "branch:s,pillar:s,god:s,kind:s,clash:{animal:s,pillar:s,sha:s},from:s,to:s,noble:b,salary:b,dayBreak:b,"
         "roadEmpty:b,fiveMiss:b,void:b,heavenGate:b}],monthPillar:s,termDay:b,monthNote:s},luckyHours:[{branch:s,from:"
         "s,to:s,why:[s]}]}"},
        {{"cases", "add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--now", "2025-01-01 12:00:00",
          "--json"},
         "{id:n}"},
        {{"cases", "list", "--json"},
         "{cases:[{id:n,groomName:s,brideName:s,groomBirth:s,brideBirth:s,status:s,chosenDay:s,updated:s,notes:s,"
         "deleted:null}]}"},
        {{"cases", "show", "1", "--json"},
         "{id:n,status:s,groomName:s,brideName:s,groom:{calendar:s,year:n,month:n,day:n,leapMonth:b,hour:n,minute:n,"
         "second:n,place:null,clockTime:b},bride:{calendar:s,year:n,month:n,day:n,leapMonth:b,hour:n,minute:n,second:n,"
         "place:null,clockTime:b},father:null,mother:null,contact:s,notes:s,chosenDay:s,created:s,updated:s,deleted:"
         "null,history:[]}"},
        {{"chart", "--birth", "1990-07-21 14:05", "--sex", "女", "--now", "2025-01-01 12:00:00", "--json"},
         "{report:s,useful:s,warnings:[s],solarMoment:null}"},
        {{"compare", "2025-10-01", "2025-10-12", "--json"},
         "{report:s,days:[{date:s,weekday:n,lunarDate:s,dayPillar:s,score:n,holiday:{name:s,kind:s},rulesHit:[s]}|{"
         "date:s,weekday:n,lunarDate:s,dayPillar:s,score:n,holiday:null,rulesHit:[s]}],rules:[{rule:s,cells:[s],id:s}],"
         "almanac:[{row:s,cells:[s]}]}"},
        {{"lunar", "2024-02-10", "--json"},
         "{date:s,lunarYear:n,lunarMonth:n,leap:b,lunarDay:n,monthDays:n,yearPillar:s,monthName:s,dayName:s,animal:s,"
         "text:s,termMonthByPillar:s,termMonthByWalk:s,weekday:n,term:null,holiday:{name:s,kind:s}}"},
        {{"match", "--man", "1988-03-12 08:30", "--woman", "1990-07-21 14:05", "--now", "2025-01-01 12:00:00",
          "--json"},
         "{report:s,warnings:[s],solarMoment:{man:null,woman:null}}"},
        {{"pillars", "2000-02-04 20:40:23", "--json"}, "{moment:s,year:s,month:s,day:s,hour:s}"},
        {{"scan", "--year", "2025", "--from", "10", "--to", "10", "--all", "--json"},
         "{report:s,columns:[s],rows:[[s]],from:s,to:s,notice:null,holidayNotice:null}"},
        {{"solar", "2023", "闰2", "4", "--json"}, "{date:s}"},
        {{"terms", "2024", "--json"}, "[{n:n,name:s,instant:s}]"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The cases commands get the temporary book appended; the couple commands get groom and
        // bride after the subcommand word instead.
        if (args[0] == "cases")
            args.insert(args.end(), {"--book", book.string()});
        else if (args[0] == "analyze" || args[0] == "scan" || args[0] == "compare")
            args = withCouple(args);
        // For the couple commands, args[1] is "--groom" after the insert, so the trace names the
        // subcommand and its first option.
        SCOPED_TRACE(args[0] + " " + args[1]);
        const auto r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // The whole shape is compared as one string, so a failure prints both complete shapes and
        // the first difference locates the changed key.
        EXPECT_EQ(Shape(r.out).of(), c.shape);
    }
    // Deleted again after the run, so the temporary directory keeps no book between runs.
    std::filesystem::remove(book);
}
