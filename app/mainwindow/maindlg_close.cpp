// What the main window keeps for the user when it closes.
#include <QScopedValueRollback>
#include <QTreeView>

#include "app/mainwindow/compositionlistmodel.h"
#include "app/mainwindow/filelistmodel.h"
#include "app/mainwindow/maindlg.h"
#include "app/mainwindow/resultslistmodel.h"
#include "calc/componenttable.h"
#include "platform/registry.h"

void CMainDlg::OnDestroy() {
    // Everything below reaches the registry file in one write.
    platform::RegistryBatch batch;
    {
        // A value edit that holds no number keeps its old value; the closing window asks for
        // nothing.
        const QScopedValueRollback closing(closing_, true);
        UpdateData(true);
    }
    theComponentTable.SaveComponentNames();
    SaveCompositionColumns();
    // The lists read the evaluation: they let go of it before it writes its values and goes.
    for (QTreeView* list : {FileList(), CompositionList(), ResultsList()})
        list->setModel(nullptr);
    delete fileModel_;
    delete compositionModel_;
    delete resultsModel_;
    fileModel_ = nullptr;
    compositionModel_ = nullptr;
    resultsModel_ = nullptr;
    evaluation_.reset();
}
