#include "app/user_holidays.h"

#include "calendar/holidays.h"

#include <fstream>
#include <iterator>
#include <string>

namespace xichen::app {

QStringList readUserHolidays() {
    std::string text;
    // A file that is not there or cannot be read is no schedule, as for the tool when it names none.
    if (const std::string path = calendar::userHolidaysFile(); !path.empty())
        if (std::ifstream file(path, std::ios::binary); file.is_open())
            text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    QStringList problems;
    for (const std::string& problem : calendar::setUserHolidays(text, "假日文件 holidays.tsv"))
        problems << QString::fromStdString(problem);
    return problems;
}

} // namespace xichen::app
