#include "app/splash_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace app {

SplashWindow::SplashWindow(int delayMs, std::function<void()> onTick,
                           std::function<void()> meanwhile)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , onTick_(std::move(onTick))
    , meanwhile_(std::move(meanwhile)) {
    setObjectName("SPLASH");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(520, 300);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* timer = new QTimer(this);
    timer->setObjectName("Timer1");
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &SplashWindow::tick);
    timer->start(delayMs);
    qApp->installEventFilter(this);
    if (!meanwhile_)
        return;
    // After the first turn of the event loop, when the picture is up. A tick
    // that comes meanwhile (a message shown by the work turns the event loop)
    // waits for the work to end.
    working_ = true;
    // Posted to the application, not to the splash: showing a widget
    // delivers the events posted to it at once, before the event loop turns.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        repaint();
        auto work = std::move(meanwhile_);
        meanwhile_ = nullptr;
        work();
        working_ = false;
        if (tickWaiting_)
            tick();
    });
}

void SplashWindow::tick() {
    if (working_) {
        tickWaiting_ = true;
        return;
    }
    auto run = std::move(onTick_);
    onTick_ = nullptr;
    if (run)
        run();
    close();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* w = static_cast<const QWidget*>(watched);
        if (w->isWindow() &&
            (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window) && isVisible())
            hide(); // it would stay on top of the message, and the program would look hung
    }
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(18, 52, 86));
    background.setColorAt(1, QColor(34, 96, 140));
    p.fillRect(rect(), background);
    p.setPen(QColor(255, 255, 255, 60));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(10, 10, -11, -11));

    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(32);
    title.setBold(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 110);
    p.setFont(title);
    p.drawText(QRect(0, 70, width(), 60), Qt::AlignCenter, "ZENTRAVICO");

    QFont subtitle = font();
    subtitle.setPointSize(13);
    p.setFont(subtitle);
    p.drawText(QRect(0, 140, width(), 30), Qt::AlignCenter,
               QStringLiteral("Perícia médica na Justiça do Trabalho"));
    subtitle.setPointSize(10);
    p.setFont(subtitle);
    p.setPen(QColor(220, 230, 240));
    p.drawText(QRect(0, 240, width(), 30), Qt::AlignCenter,
               QStringLiteral("Carregando o banco de dados…"));
}

} // namespace app
