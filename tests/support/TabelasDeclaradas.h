#pragma once
#include <QVector>

// The tables of the database and the typed fields the program reads from each of them: the column
// name, its kind and width, whether it may be empty, and whether the shared query of the table
// declares it (a few columns are used only by statements of some screens).
struct CampoDeclarado {
    const char* nome;
    char tipo;                // 's' varchar, 'i' int, 'f' double, 'd' date
    int tamanho = 0;          // width of a varchar; 0 for the other kinds
    bool obrigatorio = false; // NOT NULL
    bool declarado = true;    // one of the typed fields of the table's shared query
};

struct TabelaDeclarada {
    const char* tabela; // lower case, as created
    QVector<CampoDeclarado> campos;
};

// All 58 tables, in the order of the migrations that create them.
const QVector<TabelaDeclarada>& tabelasDeclaradas();
// The table of that name (any letter case), or nullptr.
const TabelaDeclarada* tabelaDeclarada(const char* nome);
