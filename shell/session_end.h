// The end of the desktop session as the program meets it: the session
// manager asks the program to commit its data, may let it ask the user,
// and takes a cancel. QtSessionEnd is Qt's session manager behind it.
#pragma once

class QSessionManager;

namespace quarvel {

class SessionEnd {
public:
    virtual ~SessionEnd() = default;
    // True when the program may show the user a question now.
    virtual bool AllowsInteraction() = 0;
    // The session does not end (the user cancelled).
    virtual void Cancel() = 0;
    // The program has done asking; other programs may ask now.
    virtual void Release() = 0;
};

class QtSessionEnd : public SessionEnd {
public:
    explicit QtSessionEnd(QSessionManager& manager) : manager_(manager) {}
    bool AllowsInteraction() override;
    void Cancel() override;
    void Release() override;

private:
    QSessionManager& manager_;
};

}  // namespace quarvel
