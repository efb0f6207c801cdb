// SIGTERM, SIGHUP, SIGINT and SIGQUIT (a desktop logout, a closed terminal, `kill`, Ctrl+C or Ctrl+\ in
// the terminal) as a Qt signal of the event loop.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace xichen::app {

/// While it lives, these signals no longer end the program: their handler only writes the
/// signal's number into one end of a socket pair, and the event loop, watching the other end, emits
/// `received`. A signal that comes before the event loop runs waits in the pair. One at a time.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    void received(int signal);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace xichen::app
