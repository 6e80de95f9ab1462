#include "access/ContextoSessao.h"

// Sets the signed-in user or the branch, and each change emits alterado.
void ContextoSessao::defineUsuario(const QString& nome) {
    m_usuario = nome;
    emit alterado();
}

void ContextoSessao::defineFilial(int codigo, const QString& fantasia) {
    m_filial = codigo;
    m_filialNome = fantasia;
    emit alterado();
}
