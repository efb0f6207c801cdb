/*
 * Turns SIGTERM, SIGHUP, SIGINT and SIGQUIT into the Qt signal `received`, through a Unix socket
 * pair. The handler writes the signal's number as one byte into one end, and a QSocketNotifier on
 * the other end calls readSignal in the event loop. The pair is a file-scope global shared by
 * handler and object.
 */
#include "app/end_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace xichen::app {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
int g_pair[2] = {-1, -1}; // the handler writes into [0], the event loop reads [1]

// Calls only write and restores errno, which write may change, so the interrupted code sees its
// own errno; a failed write is ignored.
extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &number, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    // If the pair cannot be made, m_notifier stays null: no handler is installed, the signals keep
    // their default, and the destructor does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
    if (!m_notifier)
        return;
    // Default actions are restored before the descriptors close, so no handler writes to a closed
    // or reused descriptor.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void EndSignals::readSignal() {
    char number = 0;
    // One byte per activation; bytes still waiting keep the notifier firing.
    if (::read(g_pair[1], &number, 1) == 1)
        emit received(number);
}

} // namespace xichen::app
