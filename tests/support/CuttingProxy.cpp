/*
 * Builds a proxy on loopback. The constructor lets the system choose a listening port and starts
 * serve() on its own thread. serve() accepts one client at a time, connects to the server and
 * copies bytes both ways until an end closes or the armed marker is seen. armed_ and stopping_ are
 * shared with the test thread, and the destructor stops the loop and joins it.
 */
#include "CuttingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// Returns -1 when the server refuses; the socket is closed first.
int connectTo(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(quint16(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// send may write only part of the buffer, so it loops. MSG_NOSIGNAL turns a closed peer into an
// error instead of SIGPIPE.
bool sendAll(int socket, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t sent = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= sent;
  }
  return true;
}

}  // namespace

CuttingProxy::CuttingProxy(int serverPort) : serverPort_(serverPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // The port stays 0 when binding, so getsockname reads back the one the system chose.
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  ::listen(listener_, 4);
  thread_ = std::thread([this] { serve(); });
}

CuttingProxy::~CuttingProxy() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

void CuttingProxy::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 100 ms timeout lets the loop notice stopping_.
    if (::poll(&waiting, 1, 100) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    const int server = connectTo(serverPort_);
    bool open = server >= 0;
    while (open && !stopping_) {
      pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (::poll(ends, 2, 100) <= 0) continue;
      char buffer[65536];
      for (int i = 0; i < 2 && open; ++i) {
        if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t got = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
        // ends[0] is the client and ends[1] the server; the data goes to the other end.
        if (got <= 0 || !sendAll(ends[1 - i].fd, buffer, got)) {
          open = false;
          break;
        }
        if (i == 0 && armed_ && QByteArray::fromRawData(buffer, int(got)).contains(marker_)) {
          // Passed on; the answer is dropped with the connection.
          armed_ = false;
          // The pause gives the server time to carry out the statement before both ends close.
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          open = false;
        }
      }
    }
    if (server >= 0) ::close(server);
    ::close(client);
  }
}
