// The tool's option --traditional[=tw|hk]: everything a run writes, on either stream, converted to
// Traditional Chinese on its way out.
#pragma once

#include "traditional/traditional.h"

#include <ostream>
#include <streambuf>
#include <string>

namespace xichen::cli {

/// A stream buffer that converts what is written into it and passes it on to `target`: whole lines as they
/// gather (so that a long batch streams), the rest when flushed. Flush before it goes away.
class TraditionalBuffer : public std::streambuf {
public:
    TraditionalBuffer(std::ostream& target, traditional::Script script) : m_target(target), m_script(script) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void passOn(std::size_t length);

    std::ostream& m_target;
    traditional::Script m_script;
    std::string m_pending;
};

} // namespace xichen::cli
