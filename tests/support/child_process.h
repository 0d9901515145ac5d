#pragma once
// A test's code run in a child process of its own (fork), for what must not
// happen to the test's process: a signal in the middle of a save, a
// resource limit, another user's rights. POSIX systems only.
#ifndef _WIN32
#include <grp.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace hc::test {

// How a child ended: the status it exited with, or the signal that ended it.
struct ChildEnd {
  bool exited = false;
  int status = 0;  // when it exited
  int signal = 0;  // when a signal ended it
  // The child was to run as an ordinary user and could not become one.
  bool notNobody() const { return exited && status == kNotNobody; }
  static constexpr int kNotNobody = 99;
};

class Child {
 public:
  // Who the child runs as. Ordinary: where the test runs as root, the child
  // first becomes nobody (uid and gid 65534, no other groups), since root
  // may write where no user may; it exits with ChildEnd::kNotNobody where it
  // cannot.
  enum class As { Same, Ordinary };

  // Starts `body` in the child, which exits with the status `body` returns
  // (125 for an exception that escapes it).
  explicit Child(const std::function<int()>& body, As as = As::Same) : pid_(fork()) {
    if (pid_ != 0) return;
    if (as == As::Ordinary && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(ChildEnd::kNotNobody);
    int status = 125;
    try {
      status = body();
    } catch (...) {
    }
    _exit(status);
  }
  // A child not waited for is killed and waited for: a failed assertion
  // leaves no process behind.
  ~Child() {
    if (pid_ <= 0) return;
    (void)kill(pid_, SIGKILL);  // it may have ended already
    (void)Wait();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // False where fork failed.
  bool started() const { return pid_ > 0; }
  void Kill(int signal) const { (void)kill(pid_, signal); }  // it may have ended already
  // Waits for the child to end.
  ChildEnd Wait() {
    ChildEnd end;
    int status = 0;
    pid_t got;
    while ((got = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (got < 0) return end;
    if (WIFEXITED(status)) {
      end.exited = true;
      end.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      end.signal = WTERMSIG(status);
    }
    return end;
  }

 private:
  pid_t pid_;
};

// Runs `body` in a child (Child) and waits for it to end.
inline ChildEnd RunInChild(const std::function<int()>& body, Child::As as = Child::As::Same) {
  Child child(body, as);
  if (!child.started()) return {};
  return child.Wait();
}

}  // namespace hc::test
#endif
