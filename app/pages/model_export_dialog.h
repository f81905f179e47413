#pragma once
// The Export 3D model dialog: the format (binary glTF, glTF, Wavefront OBJ)
// and the file, offered as "nakshara-40x60-E-model.glb" in the folder last
// used; a failed write says so in the dialog and keeps it open.
#include <QDialog>

#include "model3d/model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nak::app {

class ModelExportDialog : public QDialog {
public:
    ModelExportDialog(model3d::Model model, const QString& fileStem, QWidget* parent = nullptr);

    QComboBox* formatBox() const { return format_; }
    QLineEdit* pathEdit() const { return path_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* errorLabel() const { return error_; }

private:
    void formatChosen();
    void browse();
    void save();

    model3d::Model model_;
    QString stem_;
    QComboBox* format_;
    QLineEdit* path_;
    QPushButton* save_;
    QLabel* error_;
};

}  // namespace nak::app
