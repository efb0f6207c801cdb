// A small JSON writer for the tool's --json output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xichen::cli {

/// Writes one compact JSON document; commas are placed by the writer.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    /// A key: one of the tool's plain identifiers, written as it is.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(long long number);
    JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(bool b);
    JsonWriter& null();
    /// key + value in one call.
    template <typename T> JsonWriter& field(std::string_view name, const T& v) { return key(name).value(v); }

    const std::string& str() const { return m_out; }
    /// Empties the writer for the next document, keeping its buffer.
    void clear();
    std::string take() { return std::move(m_out); }

private:
    void separate();
    std::string m_out;
    std::vector<bool> m_first; // per open container: no element written yet
    bool m_afterKey = false;
};

/// Appends `text` as a JSON string literal.
void appendJsonString(std::string& out, std::string_view text);

} // namespace xichen::cli
