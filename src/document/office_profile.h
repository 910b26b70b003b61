#pragma once

#include <QString>

namespace document::office {

// The LibreOffice user profile one LibreOffice run works with.
//
// One profile is kept per user in the private cache folder and reused, so
// that LibreOffice starts warm instead of building a profile each time. An
// operating-system lock on it, which the system drops when its holder ends
// (even killed), lets only one run use it at a time: a run that cannot have
// it within the waiting time gets a throwaway profile of its own in its job
// folder. Both are pre-seeded so that LibreOffice skips its first-start
// checks, and neither is the user's own LibreOffice profile.
class Profile {
public:
    static constexpr int defaultWaitMs = 5000;

    // The kept profile when it can be had within `waitMs`, else a throwaway
    // one inside `jobFolder`; invalid only when neither can be made.
    static Profile acquire(const QString& program, const QString& jobFolder,
                           int waitMs = defaultWaitMs);
    // The kept profile without waiting; invalid when another run holds it.
    static Profile keptIfFree(const QString& program);

    Profile() = default;
    Profile(Profile&& other) noexcept;
    Profile& operator=(Profile&& other) noexcept;
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    ~Profile(); // unlocks the kept profile, removes a throwaway one

    bool isValid() const { return !path_.isEmpty(); }
    bool isKept() const { return lock_ >= 0; }
    QString path() const { return path_; }
    // The argument that points LibreOffice at this profile.
    QString argument() const;
    // A run on the kept profile had to be stopped: it may be left damaged,
    // so it is removed and the next run seeds a fresh one.
    void discard();

private:
    static Profile keptWithin(const QString& program, int waitMs);
    void release();

    int lock_ = -1;
    QString path_;
};

// The folder of the kept profile; "" without a private cache folder.
QString keptProfileFolder();

} // namespace document::office
