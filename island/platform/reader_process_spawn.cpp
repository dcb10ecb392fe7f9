// The reader as a spawned child process: argument list, pipes, a cleaned environment and a thread
// that reads its output and then waits for its end.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "island/core/main_queue.h"
#include "island/core/wire.h"
#include "island/platform/reader_process.h"

extern char** environ;

namespace ostrel {

namespace {

// Reads the library's path as its first argument, loads it and calls its entry point.
const char* const readerScript =
    "use DynaLoader; my $h = DynaLoader::dl_load_file($ARGV[0], 0) or die DynaLoader::dl_error();\n"
    "my $s = DynaLoader::dl_find_symbol($h, \"pn_media_run\") or die \"no pn_media_run\";\n"
    "DynaLoader::dl_install_xsub(\"main::run\", $s); run();";

constexpr size_t maxLine = size_t(16) << 20;  // artwork lines are the long ones

// Variables that would make perl load or run code other than ours.
bool perlHook(const char* entry) {
    for (const char* name : {"PERL5OPT=", "PERL5LIB=", "PERLLIB=", "PERL5DB="})
        if (std::strncmp(entry, name, std::strlen(name)) == 0) return true;
    return false;
}

// The bytes of a command line reach the reader whole or not at all.
bool writeWhole(int fd, const QByteArray& bytes) {
    if (bytes.size() > PIPE_BUF) return false;  // only writes this short are atomic on a pipe
    for (;;) {
        const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        return n == bytes.size();
    }
}

int exitStatus(int wait) {
    if (WIFEXITED(wait)) return WEXITSTATUS(wait);
    if (WIFSIGNALED(wait)) return 128 + WTERMSIG(wait);
    return -1;
}

class SpawnedReader : public ReaderProcess {
public:
    SpawnedReader(QString program, QStringList args, QStringList needed)
        : program_(std::move(program)), args_(std::move(args)), needed_(std::move(needed)) {}

    ~SpawnedReader() override {
        link_->owner = nullptr;
        closeInput();  // the reader ends when its input does
    }

    Start start(QString& error) override {
        if (input_ >= 0) return Start::started;
        const QFileInfo program(program_);
        if (!program.isFile() || !program.isExecutable()) return Start::missing;
        for (const QString& file : needed_)
            if (!QFileInfo(file).isFile()) return Start::missing;
        return spawn(error) ? Start::started : Start::failed;
    }

    void send(const QByteArray& line) override {
        if (input_ >= 0) writeWhole(input_, line + '\n');
    }

private:
    // Posted work of a reader thread reaches this object only while it exists.
    struct Link {
        SpawnedReader* owner;
    };

    bool spawn(QString& error) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (::pipe2(out, O_CLOEXEC) != 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(in[0]), ::close(in[1]);
            return false;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        // The island ignores broken pipes and its threads block signals; the reader starts clean.
        posix_spawnattr_t attrs;
        posix_spawnattr_init(&attrs);
        sigset_t none, pipe;
        sigemptyset(&none);
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        posix_spawnattr_setsigmask(&attrs, &none);
        posix_spawnattr_setsigdefault(&attrs, &pipe);
        posix_spawnattr_setflags(&attrs, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        std::vector<QByteArray> argBytes{QFile::encodeName(program_)};
        for (const QString& arg : args_) argBytes.push_back(arg.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& arg : argBytes) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** entry = environ; *entry; ++entry)
            if (!perlHook(*entry)) envp.push_back(*entry);
        envp.push_back(nullptr);

        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &files, &attrs, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attrs);
        ::close(in[0]);
        ::close(out[1]);
        if (failed != 0) {
            error = QString::fromLocal8Bit(std::strerror(failed));
            ::close(in[1]);
            ::close(out[0]);
            return false;
        }
        input_ = in[1];
        ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);  // a stuck reader never blocks us
        std::thread(readOutput, out[0], pid, link_).detach();
        return true;
    }

    static void readOutput(int fd, pid_t pid, std::shared_ptr<Link> link) {
        Wire::LineDecoder lines(maxLine);
        const Wire::LineSink deliver = [&link](Message object, size_t) {
            post([link, object = std::move(object)] {
                if (link->owner && link->owner->onObject) link->owner->onObject(object);
            });
        };
        std::vector<char> buffer(size_t(64) << 10);
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            lines.feed(buffer.data(), size_t(n), deliver);
        }
        ::close(fd);  // bytes after the last newline are dropped
        int wait = 0;
        while (::waitpid(pid, &wait, 0) < 0 && errno == EINTR) {
        }
        post([link, status = exitStatus(wait)] {
            SpawnedReader* owner = link->owner;
            if (!owner) return;
            owner->closeInput();
            if (owner->onEnd) owner->onEnd(status);
        });
    }

    void closeInput() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }

    QString program_;
    QStringList args_;
    QStringList needed_;
    std::shared_ptr<Link> link_ = std::make_shared<Link>(Link{this});
    int input_ = -1;  // the running reader's standard input
};

}  // namespace

std::unique_ptr<ReaderProcess> makeReaderProcess() {
    // Our own resolved executable, never argv[0], which could name anything in the current folder.
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    const QString library =
        failed ? QString() : QFile::decodeName(self.parent_path().c_str()) + '/' + readerLibraryName;
    return makeReaderProcess(QStringLiteral("/usr/bin/perl"),
                             {QStringLiteral("-e"), QString::fromLatin1(readerScript), library}, {library});
}

std::unique_ptr<ReaderProcess> makeReaderProcess(const QString& program, const QStringList& args,
                                                 const QStringList& needed) {
    return std::make_unique<SpawnedReader>(program, args, needed);
}

}  // namespace ostrel
