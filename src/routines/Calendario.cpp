/*
 * Gives leap years and month lengths of the Gregorian calendar, adding February's extra day only
 * in leap years.
 */
#include "routines/Calendario.h"

bool AnoBissexto(int ano) {
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

int DiasDoMes(int ano, int mes) {
    static const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    return dias[mes - 1] + (mes == 2 && AnoBissexto(ano) ? 1 : 0);
}
