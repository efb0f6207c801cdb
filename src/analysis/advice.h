// The wedding-day advice that closes an analysis: car and bed directions, escorts, lucky periods,
// groomsmen and bridesmaids, and the bride's favourable months. None of it is a rule.
#pragma once

#include <string>
#include <string_view>

namespace xichen::analysis {

/// The advice of one analysis: report sentences and the summary labels.
struct WeddingDayAdvice {
    std::string report;   // sentences for the report box, each ending in its line breaks
    std::string summary;  // 透明标签14
    std::string summary2; // 透明标签19 (quick form only)
};

enum class AdviceForm { Detailed, Quick };

/// `yearBranch` is the branch of the wedding moment's year pillar (09:30:30), `brideBranch` the bride's
/// year branch and `dayBranch` the day branch.
WeddingDayAdvice weddingDayAdvice(AdviceForm form, std::string_view yearBranch, std::string_view brideBranch,
                                  std::string_view dayBranch);

/// "新娘结婚的大利月为六、腊。" and "新娘结婚的小利月为正、七。", each followed by a blank line.
std::string closingLines(std::string_view brideAnimal);

} // namespace xichen::analysis
