#pragma once
// The classes a screen's header points to without needing their definitions: Qt's widgets and layouts
// and the program's own session, filters, grids and workbooks. A screen header includes this one
// instead of declaring them itself; its .cpp includes the real headers it uses.

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QDoubleSpinBox;
class QFormLayout;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTextEdit;
class QToolBox;
class QVBoxLayout;
class QWidget;

class ChamadorConsulta;
class ContextoSessao;
class ControleModo;
class EsqueletoRegistro;
class FaixaFiltro;
class FiltroConvencoes;
class FiltroRelatorio;
class ModeloRegistro;
class PlanilhaLeitura;
class PlanilhaListagem;

namespace Relatorio {
class Definicao;
}
