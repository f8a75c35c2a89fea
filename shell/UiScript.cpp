#include "UiScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>

void UiScript::startWhenRequested()
{
    const QString path = qEnvironmentVariable("TAVREX_UI_SCRIPT");
    if (!path.isEmpty())
        new UiScript(path, qApp);
}

UiScript::UiScript(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    // The dialogs run their own event loops; a timer keeps firing inside them.
    connect(&m_timer, &QTimer::timeout, this, &UiScript::poll);
    m_timer.start(100);
}

void UiScript::poll()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A last line without its newline may still be written.
    const int complete = lines.size() - 1;
    if (m_done >= complete)
        return;
    const QString step = lines.at(m_done).trimmed();
    if (step.isEmpty() || runStep(step)) {
        ++m_done;
        if (!step.isEmpty()) {
            // Typed texts may be passwords: only the verb and the widget go out.
            const QString done = step.section(QLatin1Char(' '), 0, 1);
            std::fprintf(stderr, "ui-script: %s\n", done.toUtf8().constData());
            std::fflush(stderr);
        }
    }
}

bool UiScript::runStep(const QString &step)
{
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString name = step.section(QLatin1Char(' '), 1, 1);
    QWidget *widget = findVisible(name);
    if (!widget)
        return false;
    if (verb == QLatin1String("type")) {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        if (!edit)
            return false;
        edit->setText(step.section(QLatin1Char(' '), 2));
        return true;
    }
    if (verb == QLatin1String("click")) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!button || !button->isEnabled())
            return false;
        // Queued, so that a modal loop the click opens does not run inside
        // this step.
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        return true;
    }
    return verb == QLatin1String("wait");
}

QWidget *UiScript::findVisible(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *widget : qAsConst(widgets)) {
            if (!widget->isVisible())
                continue;
            if (widget->objectName() == name
                || QLatin1String(widget->metaObject()->className()) == name)
                return widget;
            auto *button = qobject_cast<QAbstractButton *>(widget);
            if (button && button->text() == name)
                return button;
        }
    }
    return nullptr;
}
