// A UTF-8 text of the core as a Qt string.
#pragma once

#include <QString>
#include <string_view>

namespace xichen::app {

inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace xichen::app
