#include "TvWallCfg.h"

#include "CTvWallCardList.h"
#include "RequesterTags.h"
#include "TvWallWizard.h"
#include "ZMessageBox.h"

TvWallCfg::TvWallCfg(QWidget *parent)
    : QStackedWidget(parent)
    , m_cardList(new CTvWallCardList(this))
{
    addWidget(m_cardList);
    setCurrentWidget(m_cardList);
    connect(m_cardList, &CTvWallCardList::signaladdtv, this, [this]() { openWizard(); });
}

void TvWallCfg::openWizard()
{
    if (!m_wizard) {
        m_wizard = new TvWallWizard;
        // The decoder's answer comes after the wizard is gone: the tab asks.
        m_wizard->setRequesterTag(RequesterTags::tagFor(this));
        addWidget(m_wizard);
        connect(m_wizard, &TvWallWizard::signalCancel, this, [this]() {
            if (!m_wizard)
                return;
            if (ZMessageBox::showMessage(tr("Are you sure to cancel?"), ZMessageBox::Yes | ZMessageBox::No,
                                         QString(), 0)
                == ZMessageBox::No)
                return;
            closeWizard();
        });
        connect(m_wizard, &TvWallWizard::signalFinish, this, [this]() {
            if (!m_wizard)
                return;
            m_cardList->refreshdata();
            closeWizard();
        });
    }
    setCurrentWidget(m_wizard);
}

// The wizard is deleted once control is back in the event loop: its own
// button handler is still running.
void TvWallCfg::closeWizard()
{
    setCurrentWidget(m_cardList);
    removeWidget(m_wizard);
    m_wizard->hide();
    m_wizard->deleteLater();
    m_wizard = nullptr;
}
