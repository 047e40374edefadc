#!/usr/bin/env python3
"""tools/imagens/sessao.py QUIBREL DISCO SAIDA [COMANDO]...: runs QUIBREL in
the folder DISCO at a terminal of 80 by 25, types each COMANDO once the
prompt is back, then SAIR, and writes to SAIDA every byte the program sent
to the terminal: a real session, for the README's picture."""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

quibrel, disco, saida, *comandos = sys.argv[1:]
quibrel = os.path.abspath(quibrel)
prazo_s = 10

pid, mestre = pty.fork()
if pid == 0:
    os.chdir(disco)
    os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    try:
        os.execv(quibrel, [quibrel])
    finally:
        os._exit(127)
fcntl.ioctl(mestre, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

recebido = bytearray()


def ler_ate(fim):
    """Reads until the output ends with `fim` (the prompt)."""
    limite = time.monotonic() + prazo_s
    while not recebido.endswith(fim):
        if time.monotonic() > limite:
            sys.exit(f"no prompt after {prazo_s} s; the output: {bytes(recebido)!r}")
        if select.select([mestre], [], [], 0.1)[0]:
            try:
                recebido.extend(os.read(mestre, 65536))
            except OSError:
                break


for comando in comandos + ["sair"]:
    ler_ate(b"> ")
    for tecla in comando.encode():
        os.write(mestre, bytes([tecla]))
    # The editor draws what was typed; Enter after it, as a person types.
    time.sleep(0.2)
    os.write(mestre, b"\r")
while True:
    try:
        bloco = os.read(mestre, 65536)
    except OSError:
        break
    if not bloco:
        break
    recebido.extend(bloco)
if os.waitpid(pid, 0)[1] != 0:
    sys.exit(f"{quibrel} did not end well; the output: {bytes(recebido)!r}")
# What the terminal showed before SAIR was typed: the picture ends at the
# prompt where it was.
fim = recebido.rfind(b"> ")
with open(saida, "wb") as ficheiro:
    ficheiro.write(bytes(recebido[:fim + 2]))
