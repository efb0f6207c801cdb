// The remembered form entries: which control's text each key of the settings file holds. Each part of the
// window that remembers entries owns its own table of them beside its controls (AnalysisPage::rememberedKeys()
// and the like); the settings file writes them in the order of its sections.
#pragma once

#include <span>

class QWidget;

namespace xichen::app {

/// One remembered entry: the section and key in the file and the control whose text it holds.
struct FormKey {
    const char* section;
    const char* key;
    const char* control;
    /// A key the first files lack: when the file has no such key, the control keeps its first value (a
    /// missing key of the first ones gives the empty text, as it always did).
    bool added = false;
};

/// The entries one part of the window remembers: the widget below which its controls are found by their form
/// names, and the part's table of keys in the order it writes them.
struct RememberedPart {
    QWidget* root = nullptr;
    std::span<const FormKey> keys;
};

/// The sections of the settings file in the order a file written from nothing holds them: the first ones, then
/// those added later, so that a file of the old program keeps every line as it was and gains these at its end.
/// Within a section the keys follow in the order of the parts (the analysis page, the 合婚 page, the 八字
/// page, the picking page, the script list) and of each part's table; a section missing here comes last.
inline constexpr const char* kSettingsSections[] = {"zh", "bz", "xn", "xl", "xz",   "tx",
                                                    "xs", "zt", "fz", "hh", "xlsj", "hl"};

} // namespace xichen::app
