/*
 * Keeps each accepted connection in conns_ under a LinkId counting up from 1, with a frame buffer
 * for input, a byte queue for output and a closing flag. AddPollFds records in polled_ the order
 * of the sockets it lists after the listener, and HandlePolled matches poll's results to links by
 * that position. Incoming bytes become frames for Events::OnFrame. Send only queues; Write and
 * Flush put the queue on the wire, and Drop or a finished close removes a link. stirred_ records
 * every write, shutdown or close for TakeStirred.
 */
#include "server/net/tcp_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vask::server {

namespace {
// Keeps the existing flags and adds O_NONBLOCK; false if either fcntl call fails.
bool MakeNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}
}  // namespace

TcpServer::TcpServer(Options options) : options_(std::move(options)) {}

// Closes sockets without telling Events of any disconnect.
TcpServer::~TcpServer() {
  for (auto& [link, c] : conns_) ::close(c.fd);
  if (listener_ >= 0) ::close(listener_);
}

bool TcpServer::Listen(std::string* error) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(options_.port);
  if (inet_pton(AF_INET, options_.address.c_str(), &addr.sin_addr) != 1) {
    *error = "not an IPv4 address: " + options_.address;
    return false;
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 16) != 0 || !MakeNonBlocking(listener_)) {
    *error = std::string("cannot listen on ") + options_.address + ":" + std::to_string(options_.port) + ": " +
             std::strerror(errno);
    return false;
  }
  // Reads back the bound port, so Port() reports the kernel's choice when options_.port was 0.
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  return true;
}

void TcpServer::Poll(int timeoutMs, Events& events) {
  std::vector<pollfd> fds;
  AddPollFds(fds);
  if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  HandlePolled(fds, events);
  Flush(events);
}

void TcpServer::AddPollFds(std::vector<pollfd>& fds) {
  polled_.clear();
  // The listener is always entry 0; the links follow in polled_ order.
  fds.push_back({listener_, POLLIN, 0});
  for (const auto& [link, c] : conns_) {
    // A closing link is no longer read, only written until its queue is empty; poll still reports
    // hangup or error for it.
    short want = c.closing ? 0 : POLLIN;
    if (!c.out.empty()) want |= POLLOUT;
    fds.push_back({c.fd, want, 0});
    polled_.push_back(link);
  }
}

void TcpServer::HandlePolled(std::span<const pollfd> fds, Events& events) {
  // Entries are matched by position, so a result without exactly one entry for the listener plus
  // one per recorded link is ignored.
  if (fds.size() != polled_.size() + 1) return;
  if (fds[0].revents & POLLIN) Accept(events);
  for (std::size_t i = 0; i < polled_.size(); ++i) {
    short got = fds[i + 1].revents;
    // A callback for an earlier entry may already have dropped this link.
    if (got == 0 || !conns_.count(polled_[i])) continue;
    // Hangup and error go through Read, whose recv reports them and drops the link.
    if (got & (POLLIN | POLLHUP | POLLERR)) Read(polled_[i], events);
    if (conns_.count(polled_[i]) && (got & POLLOUT)) Write(polled_[i], events);
  }
}

void TcpServer::Flush(Events& events) {
  // A write drops or closes at most its own link; the table may only queue
  // frames and mark links closing meanwhile.
  for (auto it = conns_.begin(); it != conns_.end();) {
    const LinkId link = it->first;
    const bool due = !it->second.out.empty() || it->second.closing;
    // The iterator moves on before Write, which may erase this very entry.
    ++it;
    if (due) Write(link, events);
  }
}

void TcpServer::Accept(Events& events) {
  // Accepts until the non-blocking accept fails, so one readiness report takes in every waiting
  // connection.
  for (;;) {
    int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    // Past maxLinks a connection is closed at once and the table never hears of it.
    if (conns_.size() >= options_.maxLinks || !MakeNonBlocking(fd)) {
      ::close(fd);
      continue;
    }
    int yes = 1;
    // Disables Nagle's delay so each small frame leaves at once.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    LinkId link = next_++;
    conns_[link].fd = fd;
    events.OnConnect(link);
  }
}

void TcpServer::Read(LinkId link, Events& events) {
  std::uint8_t buf[4096];
  for (;;) {
    auto it = conns_.find(link);
    if (it == conns_.end()) return;
    ssize_t n = ::recv(it->second.fd, buf, sizeof buf, 0);
    // 0 means the peer closed; any error but a retryable one drops the link.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return Drop(link, events);
    if (n < 0) return;
    // Bytes from a closing link are read and thrown away, so the socket keeps draining.
    if (it->second.closing) continue;  // a leaving link has nothing more to say
    it->second.in.Append(buf, static_cast<std::size_t>(n));
    // The table may send to, close or drop links while it handles a frame.
    while (conns_.count(link) && !conns_[link].closing) {
      // The link is looked up anew for each frame, since OnFrame may have erased it.
      std::optional<Frame> f = conns_[link].in.Next();
      if (!f) break;
      events.OnFrame(link, *f);
    }
    // Less than asked for: the socket is empty for now (poll tells of more).
    if (static_cast<std::size_t>(n) < sizeof buf) return;
  }
}

void TcpServer::Write(LinkId link, Events& events) {
  Conn& c = conns_[link];
  while (!c.out.empty()) {
    // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE.
    ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    if (n <= 0) return Drop(link, events);
    stirred_ = true;
    // A partial send keeps the rest: of 272 queued bytes, sending 100 leaves 172.
    c.out.erase(c.out.begin(), c.out.begin() + n);
  }
  // A link the table closed goes once its queue is empty, with no OnDisconnect.
  if (c.out.empty() && c.closing) {
    stirred_ = true;
    ::close(c.fd);
    conns_.erase(link);
  }
}

void TcpServer::Send(LinkId link, const Frame& f) {
  auto it = conns_.find(link);
  if (it == conns_.end() || it->second.closing) return;
  std::vector<std::uint8_t>& out = it->second.out;
  // With the default cap of 1048576 bytes, a 272-byte frame is refused once more than 1048304
  // bytes wait.
  if (out.size() + f.size() > options_.maxQueuedBytes) {
    // Dropped on the next write: the table hears of it as a lost connection.
    ::shutdown(it->second.fd, SHUT_RDWR);
    stirred_ = true;
    return;
  }
  out.insert(out.end(), f.begin(), f.end());
}

void TcpServer::Close(LinkId link) {
  auto it = conns_.find(link);
  // Only marks the link; Write closes it once its queue is empty.
  if (it != conns_.end()) it->second.closing = true;
}

void TcpServer::Drop(LinkId link, Events& events) {
  auto it = conns_.find(link);
  if (it == conns_.end()) return;
  bool told = it->second.closing;
  stirred_ = true;
  ::close(it->second.fd);
  conns_.erase(it);
  // OnDisconnect runs after the entry is erased, so a Send from it finds nothing to queue.
  if (!told) events.OnDisconnect(link);
}

}  // namespace vask::server
