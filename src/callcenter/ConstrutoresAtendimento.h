#pragma once
// The widget builders the call-center screens share (TFrmCallCenterAtend, TFrmCallCenterCons,
// TFrmCallCenterABC) and their contacts' grid.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class ModeloAtendimentos;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QWidget;

// An editable list named `nome` in capitals that takes only its items, with `itens` and no text.
QComboBox* ListaAtendimento(QWidget* pai, const char* nome, const QStringList& itens = {});
// A line edit named `nome`, at most `tamanho` characters (0: no limit).
QLineEdit* EditAtendimento(QWidget* pai, const char* nome, int tamanho = 0);
QRadioButton* RadioAtendimento(QWidget* pai, const char* nome, const QString& texto);
// What a contacts' screen does when first shown: `carrega` fills its lists, the period becomes today and
// `filtra` lists it (an error is shown and the screen stays open).
void ListaDoDia(QWidget* janela, QLineEdit* inicial, QLineEdit* final, const std::function<void()>& carrega,
                const std::function<void()>& filtra);
// The grid "DBGrid1" over `modelo` with these columns (field, caption).
QTableView* GradeAtendimentos(QWidget* pai, ModeloAtendimentos* modelo,
                              const QList<QPair<QString, QString>>& colunas);
