#pragma once

// Drives the TV-wall tab and its wizard through their widgets: the add card,
// drags from the decoder tree onto the cells, a rubber band over cells, the
// step buttons and a card's buttons.

#include "CTvWallCardList.h"
#include "DecodeDrag.h"
#include "SplitViewWidget.h"
#include "TvWallCfg.h"
#include "TvWallCombineCtrlBar.h"
#include "TvWallNavigationWidget.h"
#include "TvWallPoorCtrBar.h"
#include "TvWallRichScreen.h"
#include "TvWallSmallScreen.h"
#include "TvWallSteps.h"
#include "TvWallWizard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class WizardDriver
{
public:
    explicit WizardDriver(TvWallCfg *tab) : m_tab(tab) {}

    TvWallWizard *wizard() const { return m_tab->wizard(); }
    TvWallSteps *steps() const { return wizard()->navigation()->steps(); }
    TvWallRichScreen *editor() const { return steps()->editor(); }
    DecodingTree *tree() const { return steps()->tree(); }
    TvWallSmallScreen *cell(int n) const { return editor()->screens().value(n - 1); }
    QString cellText(int n) const { return cell(n) ? cell(n)->label()->text() : QString(); }

    // Clicks the add card; the wizard opens for a new wall.
    bool openNew()
    {
        SplitViewWidget *add = m_tab->cardList()->addCard();
        QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, QPoint(80, 80));
        return settle();
    }

    SplitViewWidget *card(const QString &name) const
    {
        for (SplitViewWidget *c : m_tab->cardList()->cards()) {
            if (c->nameLabel()->text() == name)
                return c;
        }
        return nullptr;
    }

    bool openModify(const QString &name)
    {
        SplitViewWidget *c = card(name);
        if (!c)
            return false;
        c->modifyButton()->click();
        return settle();
    }

    // Drags output of decoder from the tree onto cell n.
    bool bind(const QString &decoder, const QString &output, int n)
    {
        QTreeWidgetItem *item = treeItem(tree(), decoder, output);
        return item && cell(n) && dragTo(tree(), item, cell(n));
    }

    // A rubber band in the joining step from the middle of cell a to the
    // middle of cell b.
    void band(int a, int b)
    {
        settle();
        QWindow *window = editor()->window()->windowHandle();
        const QPoint from = inWindow(window, cell(a), cell(a)->rect().center());
        const QPoint to = inWindow(window, cell(b), cell(b)->rect().center());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(window, (from + to) / 2);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    }

    void next()
    {
        steps()->nextButton()->click();
        settle();
    }
    void previous()
    {
        steps()->previousButton()->click();
        settle();
    }
    void finish() { steps()->finishButton()->click(); }
    void cancel() { steps()->cancelButton()->click(); }
    void joint() { editor()->combineBar()->jointButton()->click(); }
    void unjoint() { editor()->combineBar()->unjointButton()->click(); }
    void name(const QString &text)
    {
        wizard()->nameEdit()->clear();
        QTest::keyClicks(wizard()->nameEdit(), text);
    }

    // Lets deferred deletes and layouts run.
    static bool settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return true;
    }

private:
    TvWallCfg *m_tab;
};
