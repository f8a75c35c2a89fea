#pragma once

// What the checks that sweep a window's widgets share (TextFit, Legibility):
// the widgets a check leaves out, the shown widgets it then looks at, and its
// findings, each kept once, with a report of a line each.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace WidgetSweep {

// Widgets left out of a check, with their children up to their window.
class Exemptions
{
public:
    using Rule = std::function<bool(const QWidget *)>;

    void add(const Rule &rule) { m_rules << rule; }

    bool cover(const QWidget *widget) const
    {
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            for (const Rule &rule : m_rules) {
                if (rule(w))
                    return true;
            }
            if (w->isWindow())
                break;
        }
        return false;
    }

    // The root and the widgets under it that show and are not left out.
    QList<QWidget *> shownUnder(QWidget *root) const
    {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        QList<QWidget *> shown;
        for (QWidget *widget : qAsConst(widgets)) {
            if (widget->isVisible() && !cover(widget))
                shown << widget;
        }
        return shown;
    }

private:
    QList<Rule> m_rules;
};

// Findings in the order found, each recorded once under its key: a widget is
// met again when its page is walked again. Finding has line().
template <typename Finding>
class Findings
{
public:
    // False when a finding under the key was recorded before.
    bool addOnce(const QString &key, const Finding &finding)
    {
        if (m_seen.contains(key))
            return false;
        m_seen.insert(key);
        m_list << finding;
        return true;
    }

    const QList<Finding> &list() const { return m_list; }

    QString report() const
    {
        QStringList lines;
        for (const Finding &finding : m_list)
            lines << finding.line();
        return lines.join(QLatin1Char('\n'));
    }

private:
    QList<Finding> m_list;
    QSet<QString> m_seen;
};

} // namespace WidgetSweep
