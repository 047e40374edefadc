#include "imagem/sinais.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace quibrel::mkdisco {

namespace {

/// Every signal whose default is to end the process and that another
/// process sends; SIGUSR1 is also how the destructor wakes the thread.
/// The faults of the process itself (SIGSEGV and the like) go to the thread
/// that made them and cannot be waited for.
sigset_t sinais_vigiados() {
  sigset_t conjunto;
  sigemptyset(&conjunto);
  for (const int sinal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                          SIGIO, SIGPWR, SIGSTKFLT, SIGXCPU}) {
    sigaddset(&conjunto, sinal);
  }
  for (int sinal = SIGRTMIN; sinal <= SIGRTMAX; ++sinal) sigaddset(&conjunto, sinal);
  return conjunto;
}

}  // namespace

GuardaDeSinais::GuardaDeSinais(RegistoDeTemporarios& registo) : registo_(registo) {
  // A closed stderr must give EPIPE, and a file over the size limit EFBIG,
  // not end the run with files left.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  const sigset_t conjunto = sinais_vigiados();
  pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
  vigia_ = std::thread([this] { esperar(); });
}

GuardaDeSinais::~GuardaDeSinais() {
  a_terminar_ = true;
  pthread_kill(vigia_.native_handle(), SIGUSR1);
  vigia_.join();
}

void GuardaDeSinais::esperar() {
  const sigset_t conjunto = sinais_vigiados();
  for (;;) {
    int sinal = 0;
    if (sigwait(&conjunto, &sinal) != 0) continue;
    if (sinal == SIGUSR1 && a_terminar_) return;
    registo_.apagar_todos();
    _exit(128 + sinal);
  }
}

}  // namespace quibrel::mkdisco
