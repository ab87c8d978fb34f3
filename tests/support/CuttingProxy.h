#pragma once

#include <QByteArray>
#include <atomic>
#include <thread>

// A loopback proxy in front of the database server that can break the connection at the worst
// moment: after passing on a statement of the client, before the server's answer comes back.
// The server carries the statement out; the client sees its connection lost. Serves one
// connection at a time, on a thread of its own (the client's statements block its thread).
class CuttingProxy {
 public:
  explicit CuttingProxy(int serverPort);
  ~CuttingProxy();
  int port() const { return port_; }
  // The next client message holding `marker` is passed on, its answer is not: the connection
  // is closed once the server has had time to carry it out.
  void cutAfter(const QByteArray& marker) {
    marker_ = marker;
    armed_ = true;
  }

 private:
  void serve();
  int serverPort_;
  int listener_ = -1;
  int port_ = 0;
  QByteArray marker_;
  std::atomic<bool> armed_{false};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
