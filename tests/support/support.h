#pragma once
// Shared plumbing for the test programs: running the `nakshara` command and
// scanning records for NaN or infinity.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/dyn.h"

namespace nak::testing_support {

// What one run of the command gave: its exit status (-1 when it did not exit
// normally or could not start) and everything it printed on stdout.
struct CliResult {
    int status;
    std::string out;
};

// `s` as one single-quoted shell word.
inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// Runs `nakshara ARGS` with ARGS taken as shell text as it stands; stderr is dropped.
inline CliResult runNakshara(const std::string& args) {
    const std::string cmd = std::string(NAKSHARA_BIN) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int st = pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

// Runs `nakshara ARGS` under `timeout SECONDS`, so a run that hangs ends with
// status 124 instead of stalling the test; what it printed on stderr goes to
// `err`.
inline CliResult runNakshara(const std::string& args, int seconds, std::string& err) {
    char errPath[] = "/tmp/nakshara_errXXXXXX";
    const int fd = mkstemp(errPath);
    if (fd < 0) return {-1, ""};
    close(fd);
    const std::string cmd = "timeout -k 5 " + std::to_string(seconds) + " " + std::string(NAKSHARA_BIN) + " " + args +
                            " 2>" + shellQuote(errPath);
    CliResult r{-1, ""};
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    err.clear();
    if (FILE* e = std::fopen(errPath, "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, e)) > 0) err.append(buf, n);
        std::fclose(e);
    }
    std::remove(errPath);
    return r;
}

// Runs `nakshara call NAME [ARGS_JSON] [NAMED_JSON]`, quoting each part; an
// empty ARGS or NAMED text is left off the command line.
inline CliResult callOp(const std::string& name, const std::string& argsJson = "", const std::string& namedJson = "") {
    std::string a = "call " + shellQuote(name);
    if (!argsJson.empty()) a += " " + shellQuote(argsJson);
    if (!namedJson.empty()) a += " " + shellQuote(namedJson);
    return runNakshara(a);
}

// Path of the first NaN or infinity in a record (".key" for map entries,
// "[i]" for list items, after `path`), or the empty text when there is none.
inline std::string firstNonFinite(const Dyn& v, const std::string& path = "") {
    if (v.is_number_float()) return std::isfinite(v.get<double>()) ? std::string() : path;
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            if (std::string p = firstNonFinite(v[i], path + "[" + std::to_string(i) + "]"); !p.empty()) return p;
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (std::string p = firstNonFinite(it.value(), path + "." + it.key()); !p.empty()) return p;
    }
    return {};
}

// The keys of a map in their order.
inline std::vector<std::string> keysOf(const Dyn& m) {
    std::vector<std::string> out;
    for (auto it = m.begin(); it != m.end(); ++it) out.push_back(it.key());
    return out;
}

}  // namespace nak::testing_support
