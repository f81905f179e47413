#pragma once
// File ▸ Export report… and File ▸ Export ▸ DXF…: the whole plan as one PDF
// report (on A4 or A3) or as a DXF drawing (in millimetres or feet), written
// to the file named, in the current language.
#include "app/pages/export_dialog_base.h"

#include "engine/dyn.h"

class QComboBox;

namespace nak::app {

class DocumentExportDialog : public ExportDialogBase {
    Q_OBJECT

public:
    enum class Kind { Report, Dxf };
    // bundle: the plan and its analyses; site: the site record or null.
    DocumentExportDialog(Kind kind, Dyn bundle, Dyn site, const QString& fileStem, QWidget* parent = nullptr);

    QComboBox* optionBox() const { return option_; }  // the paper, or the unit

private:
    void browse() override;
    void save() override;

    Kind kind_;
    Dyn bundle_, site_;
    QComboBox* option_;
};

}  // namespace nak::app
