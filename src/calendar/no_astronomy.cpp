// A build that takes its solar terms and new moons from a table (the web page's) has no astronomical
// engine: true solar time, the one reading that needs the engine at run time, is refused there in words.
#include "calendar/astronomy.h"
#include "calendar/input_error.h"

namespace xichen::calendar::astro {

double equationOfTime(double) {
    throw InputError("此版本不含天文计算，不能按出生地换算真太阳时；请留空出生地（按北京时间排盘）");
}

} // namespace xichen::calendar::astro
