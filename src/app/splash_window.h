#pragma once

#include <QWidget>

namespace app {

// The borderless start-up picture, centred, kept out of the taskbar. As soon
// as it is on the screen it runs `meanwhile` (the database work, so that the
// picture's time is not lost); its timer's first tick, `delayMs` after it was
// made or when `meanwhile` is done if that took longer, runs `onTick` once,
// then the splash closes. It stays on top only until another window opens: a
// start-up message comes in front of it, never hidden under it.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow(int delayMs, std::function<void()> onTick,
                 std::function<void()> meanwhile = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    std::function<void()> onTick_;
    std::function<void()> meanwhile_;
    bool working_ = false;
    bool tickWaiting_ = false;
};

} // namespace app
