#pragma once
// The Export 3D model dialog: the format (binary glTF, glTF, Wavefront OBJ)
// and the file, offered as "nakshara-40x60-E-model.glb" in the folder last
// used; a failed write says so in the dialog and keeps it open.
#include "app/pages/export_dialog_base.h"

#include "model3d/model.h"

class QComboBox;

namespace nak::app {

class ModelExportDialog : public ExportDialogBase {
public:
    ModelExportDialog(model3d::Model model, const QString& fileStem, QWidget* parent = nullptr);

    QComboBox* formatBox() const { return format_; }

private:
    void formatChosen();
    void browse() override;
    void save() override;

    model3d::Model model_;
    QString stem_;
    QComboBox* format_;
};

}  // namespace nak::app
