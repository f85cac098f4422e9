#pragma once
// The classes a window's header holds pointers to, declared once: the
// platform's flat controls (platform/ui/controles.h), the record set and
// the list's data control (platform/db), and the list grid with its layout
// helper (core/tdbgrid.h, core/clstdbgrid.h). A header that only points to
// them includes this; its source includes the full headers it uses.

namespace orv::db {
class Recordset;
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatFrame;
class FlatMemo;
class FlatTextBox;
class MaskEdBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}
