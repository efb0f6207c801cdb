// The tool's option --traditional[=tw|hk]: everything a run writes, on either stream, converted to
// Traditional Chinese on its way out.
#pragma once

#include "traditional/traditional.h"

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace xichen::cli {

/// A stream buffer that converts what is written into it and passes it on to `target`: whole lines as they
/// gather (so that a long batch streams), the rest when flushed. Flush before it goes away. The texts of
/// `kept` (the names as typed) leave as they came: each run of their characters beyond ASCII is left alone
/// wherever it stands, whatever escaping a format puts around the rest.
class TraditionalBuffer : public std::streambuf {
public:
    TraditionalBuffer(std::ostream& target, traditional::Script script, const std::vector<std::string>& kept = {});

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void passOn(std::size_t length);

    std::ostream& m_target;
    traditional::Script m_script;
    std::string m_pending;
    std::vector<std::string> m_kept; // longest first
};

/// The values of the options that name a person (--groom-name, --bride-name, --man-name, --woman-name),
/// as given, from a run's words.
std::vector<std::string> typedNames(const std::vector<std::string>& words);

} // namespace xichen::cli
