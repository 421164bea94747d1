#include "toolkit/app/OpenDialog.h"

#include "toolkit/visual/ControlHost.h"
#include "toolkit/core/ClassBuilder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tk {

TOpenDialog::TOpenDialog(TComponent* owner)
    : TTreeObject(owner)
{
}

TOpenDialog::~TOpenDialog() = default;

QStringList TOpenDialog::nameFilters() const
{
    if (m_filter.isEmpty())
        return {};
    const QStringList parts = m_filter.split(QLatin1Char('|'));
    QStringList filters;
    if (parts.size() == 1) {
        filters.append(parts.front());
        return filters;
    }
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))));
    return filters;
}

bool TOpenDialog::execute()
{
    QWidget* owner = nullptr;
    if (auto* h = dynamic_cast<IControlHost*>(root()))
        owner = h->nativeWidget();
    QFileDialog dialog(owner, m_title);
    // Our own dialog (not the desktop's): it behaves the same everywhere and can be driven.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = nameFilters();
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(m_filterIndex, 1, static_cast<int>(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    if (!m_dialogState.isEmpty())
        dialog.restoreState(m_dialogState);
    if (!m_initialDir.isEmpty() && QDir(m_initialDir).exists())
        dialog.setDirectory(m_initialDir);
    if (!m_fileName.isEmpty()) {
        // The kept name is offered so that accepting it chooses the same file again: a name
        // with a folder that still exists opens the dialog in that folder (as the desktop's own
        // dialogs do, over InitialDir), with the bare name in the name box.
        const QFileInfo kept(QDir::fromNativeSeparators(m_fileName));
        if (!kept.isRelative() && kept.absoluteDir().exists())
            dialog.setDirectory(kept.absolutePath());
        dialog.selectFile(kept.fileName());
    }
    const int result = dialog.exec();
    m_dialogState = dialog.saveState();
    if (result != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    m_fileName = QDir::toNativeSeparators(chosen.front());
    return true;
}

void TOpenDialog::registerClass()
{
    ClassBuilder<TOpenDialog>("TOpenDialog", u"TTreeObject")
        .stringProp("Filter", &TOpenDialog::filter, &TOpenDialog::setFilter)
        .intProp("FilterIndex", &TOpenDialog::filterIndex, &TOpenDialog::setFilterIndex)
        .stringProp("InitialDir", &TOpenDialog::initialDir, &TOpenDialog::setInitialDir)
        .stringProp("FileName", &TOpenDialog::fileName, &TOpenDialog::setFileName)
        .stringProp("Title", &TOpenDialog::title, &TOpenDialog::setTitle)
        .ignored("Options");
}

} // namespace tk
