#!/usr/bin/env python3
"""Turns the server's general log of a benchmark program into one client session's script.

    bench-reproducao.py LOG > replay.sql

Keeps what the program's sessions sent (text statements and executed prepared statements, with their
values as the server logged them), in the order the server received them. The statement
SELECT 'bench:inicio' becomes the start of the client's clock and SELECT 'bench:fim' prints the time
from it as "replay_ms=N"; what came after it is left out. The statements that switched the log on and
off are left out too.
"""
import re
import sys

cabeca = re.compile(r"^(?:\d{6} +\d{1,2}:\d\d:\d\d|\t)\t *(\d+) ([A-Za-z][A-Za-z ]*?)\t(.*)$")


def instrucoes(caminho):
    atual = None
    with open(caminho, encoding="utf-8", errors="replace") as f:
        for linha in f:
            linha = linha.rstrip("\n")
            m = cabeca.match(linha)
            if m:
                if atual:
                    yield atual
                atual = [m.group(2), m.group(3)]
            elif atual is not None:
                atual[1] += "\n" + linha
    if atual:
        yield atual


def main():
    saida = sys.stdout
    for comando, texto in instrucoes(sys.argv[1]):
        if comando not in ("Query", "Execute"):
            continue
        t = texto.strip()
        if not t or "general_log" in t:
            continue
        if t == "SELECT 'bench:inicio'":
            saida.write("SET @bench_t0 = SYSDATE(6);\n")
            continue
        if t == "SELECT 'bench:fim'":
            saida.write("SELECT CONCAT('replay_ms=', ROUND(TIMESTAMPDIFF(MICROSECOND, @bench_t0, SYSDATE(6)) / 1000));\n")
            break
        saida.write(t.rstrip(";") + ";\n")


main()
