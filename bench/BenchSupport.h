#pragma once

#include <QString>
#include <functional>

#include "kit/data/Connection.h"

// What the benchmarks share: the throwaway server's address, a database of their own on it,
// and runs through the latency proxy.
namespace bench {

// The server scripts/bench started (PGHOST, PGPORT, PGUSER), database "postgres"; port 0
// when there is none.
kit::data::ConnectionParams serverParams();

// False, after saying so on the standard error, when scripts/bench started no server.
bool serverGiven();

// Creates an empty UTF8 database of that name and returns its parameters; dropped again by
// dropDatabase().
kit::data::ConnectionParams createDatabase(const QString& name);
void dropDatabase(const QString& name);

// The frame of a benchmark on a database of its own: checks that a server was given, creates a
// database named after the benchmark and the process, runs `body` with a connection to it (for
// filling it) and its parameters (for the measures' own connections), and drops it again. Returns
// the process's exit code: 1 when there is no server or a statement failed (said on the standard
// error), 0 otherwise.
int withOwnDatabase(
    const char* benchmark,
    const std::function<void(kit::data::Connection& setup, const kit::data::ConnectionParams& params)>& body);

// Runs one of the program's delivered creation scripts (dist/SQL/<name>) on a connection.
void runDeliveredScript(kit::data::Connection& connection, const char* name);

// Runs `measure` with parameters that go through the latency proxy (25 ms each way), when
// VAREKO_LATENCY_PROXY names it; does nothing otherwise.
void throughLatencyProxy(const kit::data::ConnectionParams& direct,
                         const std::function<void(const kit::data::ConnectionParams&)>& measure);

// Runs a measure directly and then through the latency proxy, each under its heading.
void directAndOverSlowLink(
    const kit::data::ConnectionParams& direct,
    const std::function<void(const char* heading, const kit::data::ConnectionParams&)>& measure);

// The links a figure is measured over: the direct connection, through the latency proxy, or
// none (a measure without a database).
inline constexpr const char* kDirect = "direct";
inline constexpr const char* kSlowLink = "slow";
inline constexpr const char* kNoLink = "-";

// The link of a measure's connection parameters: kSlowLink when they go through the latency
// proxy of throughLatencyProxy(), kDirect otherwise.
const char* linkOf(const kit::data::ConnectionParams& params);

// Prints one figure for the table that scripts/bench makes of every benchmark's figures, as the
// line "FIGURE<TAB>benchmark<TAB>measure<TAB>link<TAB>value<TAB>unit" on the standard output.
// The benchmark is the executable's name; `measure` names the figure within it (the same
// measure over both links gives one row of the table), `link` is kDirect, kSlowLink or kNoLink,
// `unit` is for example "ms", "round trips", "KiB". Tabs and line breaks in the texts become
// blanks; a whole value is printed without decimals, any other with two.
void figure(const QString& measure, const char* link, double value, const char* unit);

// Opens `connection` and runs one query, timed: the baseline a measure over the same link is
// compared with. Prints it under the heading's measures and as a figure; returns milliseconds.
double connectBaseline(kit::data::Connection& connection, const kit::data::ConnectionParams& params);

// A figure of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
long memoryKb(const char* key);

}  // namespace bench
