// Changes of folders told by the kernel's notifications (inotify). A mark
// taken of a folder says later, with one look at the process's queue of
// notifications and no look-up of any path, whether anything happened in the
// folder since: an entry written, its attributes or times changed, one made,
// removed, or renamed in or out, or the folder itself removed or renamed. The
// kernel queues a notification before the call that made the change returns,
// so a change made before the look (by this process or another) is seen by it.
// What it does not see: a folder above the watched one renamed or replaced
// (the watch stays with the folder it was set on), and changes made on
// another computer to a folder of a network file system.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

struct inotify_event;

namespace orn::watch {

struct Mark {
    int watch = -1;
    unsigned long seen = 0;
    std::string name; // an entry's mark: the entry's name in the folder
    explicit operator bool() const { return watch >= 0; }
};

// A mark of the folder (an absolute path in the system's form, no link),
// taken before the caller reads it; an empty mark when it cannot be watched
// (then the caller goes by what it looks up itself).
Mark Folder(const std::string& native);

// A mark of one entry of the folder (its name, no slash): it ends as the
// entry is written, its attributes or times change, it is made, removed or
// renamed in or out, or the folder itself is removed or renamed; what happens
// to the folder's other entries leaves it be, so that a file in a busy folder
// (the program's, where the logs and the database are written all the time)
// is not looked up again for every change beside it.
Mark Entry(const std::string& folder, const std::string& name);

// True when nothing happened in the marked folder since the mark was taken;
// false for an empty mark.
bool Unchanged(const Mark& mark);
// The same for several marks at once, with one look at the queue: true when
// nothing happened in any of their folders (false when one of them is empty).
bool Unchanged(std::initializer_list<const Mark*> marks);

// Reads every notification queued on an inotify descriptor opened without
// blocking, each handed to `each` in turn, until the queue is empty. Within a
// Moment a queue already read on the calling thread is not read again.
void ReadQueued(int fd, const std::function<void(const inotify_event&)>& each);

// One call's look at the folders it watches: while a Moment lives on a
// thread, each queue of notifications is read once on it, at its first look;
// what happens after that is seen by the first look after the moment, as if
// it had happened once the call was done. A call that reads its settings or
// its certificates several times thus goes by one state of them, at the cost
// of one read of each queue instead of one for every look. Moments nest; the
// outermost counts. For one call of a library's export: not around a loop of
// calls, nor around code that changes a watched folder and then reads it
// again by other means than the settings' own functions (which drop what
// they write themselves).
class Moment {
public:
    Moment();
    ~Moment();
    Moment(const Moment&) = delete;
    Moment& operator=(const Moment&) = delete;
};

} // namespace orn::watch
