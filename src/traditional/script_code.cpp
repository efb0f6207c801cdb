/*
 * Maps the codes "tw" and "hk" to their scripts; every other code gives nullopt.
 */
#include "traditional/traditional.h"

namespace xichen::traditional {

std::optional<Script> scriptOfCode(std::string_view code) {
    if (code == "tw")
        return Script::Taiwan;
    if (code == "hk")
        return Script::HongKong;
    return std::nullopt;
}

} // namespace xichen::traditional
