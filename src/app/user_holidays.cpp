#include "app/user_holidays.h"

#include "calendar/holidays.h"

#include <string>
#include <vector>

namespace xichen::app {

QStringList readUserHolidays() {
    // A file that is not there or cannot be read is no schedule, as for the tool when it names none.
    QStringList problems;
    for (const std::string& problem :
         calendar::readUserHolidaysFile(calendar::userHolidaysFile(), "假日文件 holidays.tsv")
             .value_or(std::vector<std::string>{}))
        problems << QString::fromStdString(problem);
    return problems;
}

} // namespace xichen::app
