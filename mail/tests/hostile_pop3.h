// A bank's POP3 server that lies, on loopback, in plain text (the client gets
// the "PlainLogon" setting for it): each message of its mailbox is announced
// and sent as the test says (honestly, announced shorter than it is, or
// trickled a few bytes at a time for as long as the client listens). Every
// connection runs on its own thread; deletions take effect at QUIT.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace mailtest {

class HostilePop3 {
public:
    enum class Send { Honest, Longer, Trickle };
    struct Message {
        std::string raw;
        Send send = Send::Honest;
        size_t announced = 0; // Longer: the size LIST gives (the message is longer)
    };

    HostilePop3() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("no loopback port for the POP3 server");
        m_port = ntohs(a.sin_port);
        m_accept = std::thread([this] { Accept(); });
    }
    ~HostilePop3() {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        ::shutdown(m_listen, SHUT_RDWR);
        m_accept.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            threads.swap(m_threads);
        }
        for (auto& t : threads)
            t.join();
        ::close(m_listen);
    }
    HostilePop3(const HostilePop3&) = delete;
    HostilePop3& operator=(const HostilePop3&) = delete;

    int Port() const { return m_port; }
    void Add(Message m) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_mailbox.push_back(std::move(m));
    }
    // What other clients of the mailbox do as a message is downloaded (they
    // take messages, new ones come): told the message's number on this
    // connection, it changes the mailbox the next connection lists.
    void Meanwhile(std::function<void(long number, std::vector<Message>& mailbox)> hook) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_meanwhile = std::move(hook);
    }
    size_t Count() const {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_mailbox.size();
    }
    // The passwords the client gave.
    std::vector<std::string> Passwords() const {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_passwords;
    }

private:
    void Accept() {
        while (!m_stop) {
            int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) return;
            std::lock_guard<std::mutex> hold(m_lock);
            m_threads.emplace_back([this, fd] {
                Serve(fd);
                ::close(fd);
            });
        }
    }
    bool Write(int fd, const std::string& s) {
        size_t at = 0;
        while (at < s.size()) {
            ssize_t n = ::send(fd, s.data() + at, s.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<size_t>(n);
        }
        return true;
    }
    // A line from the client; false when it hung up or the server stops.
    bool ReadLine(int fd, std::string& buffer, std::string& line) {
        for (;;) {
            size_t nl = buffer.find("\r\n");
            if (nl != std::string::npos) {
                line = buffer.substr(0, nl);
                buffer.erase(0, nl + 2);
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, 100);
            if (m_stop) return false;
            if (r <= 0) continue;
            char chunk[4096];
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    // The messages of the tests (CR LF lines, base64 parts) hold no line that begins with a dot.
    static std::string Lines(const std::string& text) {
        if (text.find("\n.") != std::string::npos) throw std::logic_error("a line begins with a dot");
        return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0 ? text : text + "\r\n";
    }
    void Serve(int fd) {
        std::vector<Message> box;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            box = m_mailbox;
        }
        std::set<size_t> deleted;
        std::string buffer, line;
        if (!Write(fd, "+OK hostile POP3\r\n")) return;
        while (ReadLine(fd, buffer, line)) {
            std::string verb = line.substr(0, line.find(' '));
            std::transform(verb.begin(), verb.end(), verb.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            const std::string arg =
                line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            const long n = std::atol(arg.c_str());
            const bool known = n >= 1 && static_cast<size_t>(n) <= box.size();
            std::string reply;
            if (verb == "CAPA") {
                reply = "+OK\r\nUSER\r\nTOP\r\n.\r\n";
            } else if (verb == "USER" || verb == "NOOP") {
                reply = "+OK\r\n";
            } else if (verb == "PASS") {
                std::lock_guard<std::mutex> hold(m_lock);
                m_passwords.push_back(arg);
                reply = "+OK\r\n";
            } else if (verb == "LIST") {
                reply = "+OK\r\n";
                for (size_t i = 0; i < box.size(); ++i) {
                    const size_t size = box[i].send == Send::Longer ? box[i].announced : box[i].raw.size();
                    if (!deleted.count(i))
                        reply += std::to_string(i + 1) + " " + std::to_string(size) + "\r\n";
                }
                reply += ".\r\n";
            } else if (verb == "TOP" && known) {
                const std::string& raw = box[static_cast<size_t>(n - 1)].raw;
                reply = "+OK\r\n" + Lines(raw.substr(0, raw.find("\r\n\r\n") + 2)) + ".\r\n";
            } else if (verb == "RETR" && known) {
                const Message& m = box[static_cast<size_t>(n - 1)];
                {
                    std::lock_guard<std::mutex> hold(m_lock);
                    if (m_meanwhile) m_meanwhile(n, m_mailbox);
                }
                const std::string body = Lines(m.raw);
                if (m.send == Send::Trickle) {
                    // Two bytes at a time, for as long as the client listens.
                    if (!Write(fd, "+OK\r\n")) return;
                    for (size_t at = 0; !m_stop; at = (at + 2) % body.size()) {
                        if (!Write(fd, body.substr(at, 2))) return;
                        // The trickle's pace; the server's end wakes it at once.
                        std::unique_lock<std::mutex> hold(m_lock);
                        m_wake.wait_for(hold, std::chrono::milliseconds(200), [this] { return m_stop.load(); });
                    }
                    return;
                }
                reply = "+OK\r\n" + body + ".\r\n";
            } else if (verb == "DELE" && known) {
                deleted.insert(static_cast<size_t>(n - 1));
                reply = "+OK\r\n";
            } else if (verb == "QUIT") {
                std::lock_guard<std::mutex> hold(m_lock);
                std::vector<Message> left;
                for (size_t i = 0; i < box.size(); ++i)
                    if (!deleted.count(i)) left.push_back(box[i]);
                m_mailbox = left; // the test's server has one client at a time
                Write(fd, "+OK bye\r\n");
                return;
            } else {
                reply = "-ERR\r\n";
            }
            if (!Write(fd, reply)) return;
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<Message> m_mailbox;
    std::function<void(long, std::vector<Message>&)> m_meanwhile;
    std::vector<std::string> m_passwords;
    std::vector<std::thread> m_threads;
    std::thread m_accept;
};

} // namespace mailtest
