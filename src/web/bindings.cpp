// The web page's door into the tool: one run of `xichen` in-process, its words in, its exit code and the
// text of its two streams out. The page's JavaScript (xichen.js) turns a request object into the words, so
// the page asks exactly what `xichen` is asked on a command line and gets the same bytes back. The page's own
// words go through the tool's converter to 繁體 (xichen_convert), so that they read as its results do, and a
// birthplace it keeps is read by the core's reader (xichen_place), which says what is wrong with one.
#include "calendar/birth.h"
#include "calendar/birth_moment.h"
#include "calendar/input_error.h"
#include "cli/command.h"
#include "traditional/traditional.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string g_out;
std::string g_err;

} // namespace

extern "C" {

/// Runs `xichen` with `words` (the words after the program name, each ended by a NUL byte, `count` of
/// them) and `input` as its standard input. Returns the exit code; xichen_out and xichen_err then give
/// what the run wrote, valid until the next run.
int xichen_run(const char* words, int count, const char* input) {
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        args.emplace_back(words);
        words += args.back().size() + 1;
    }
    std::istringstream in(input ? input : "");
    std::ostringstream out, err;
    xichen::cli::Io io{in, out, err};
    const int code = xichen::cli::runXichen(args, io);
    g_out = std::move(out).str();
    g_err = std::move(err).str();
    return code;
}

/// `text` in the script named by `code` ("tw" or "hk", as --traditional takes them): xichen_out then gives it.
/// Returns 0, or 2 with the reason in xichen_err (an unknown code, dictionaries that cannot be loaded).
int xichen_convert(const char* text, const char* code) {
    g_out.clear();
    g_err.clear();
    const auto script = xichen::traditional::scriptOfCode(code ? code : "");
    if (!script) {
        g_err = "字体 \"" + std::string(code ? code : "") + "\" 无效，应为 tw（台湾）或 hk（香港）";
        return 2;
    }
    try {
        g_out = xichen::traditional::convert(text ? text : "", *script);
        return 0;
    } catch (const xichen::traditional::DictionaryError& e) {
        g_err = e.what();
        return 2;
    }
}

const char* xichen_out() {
    return g_out.c_str();
}

const char* xichen_err() {
    return g_err.c_str();
}

/// The birthplaces of the list the window offers, in its order, one a line: the name, a tab, the longitude
/// in degrees east (seventeen digits, which read back as the list's very number).
const char* xichen_places() {
    static const std::string text = [] {
        std::string out;
        for (const xichen::calendar::Place& place : xichen::calendar::BirthPlaces()) {
            char degrees[32];
            std::snprintf(degrees, sizeof degrees, "%.17g", place.longitude);
            out.append(place.name).append("\t").append(degrees).append("\n");
        }
        return out;
    }();
    return text.c_str();
}

/// A birthplace entry read by the core's one reader (calendar::birthplaceOf): a place of the list by its
/// name, in Simplified or Traditional characters, or a typed longitude. Returns 0, xichen_out then giving
/// the place's name as the list writes it (empty for a longitude), a tab and the longitude in degrees east
/// (seventeen digits), or nothing for an empty entry; or 2 with the core's message in xichen_err, which
/// `who` ("新郎", "新娘" or empty) begins.
int xichen_place(const char* text, const char* who) {
    g_out.clear();
    g_err.clear();
    try {
        if (const auto place = xichen::calendar::birthplaceOf(text ? text : "", who ? who : "")) {
            char degrees[32];
            std::snprintf(degrees, sizeof degrees, "%.17g", place->longitude);
            g_out = place->name + "\t" + degrees;
        }
        return 0;
    } catch (const xichen::calendar::InputError& e) {
        g_err = e.what();
        return 2;
    }
}

} // extern "C"
