/* Preloaded into every 32-bit program of an emulated wine run (see emulated_i386.sh).
 *
 * qemu's user-mode emulation hands a guest's signal handler a context whose trap number is -1
 * ("unknown"). wine reads the trap number to tell what faulted, and takes -1 for an illegal
 * instruction: every access violation, its own guard-page and write-watch faults included, would
 * reach the program as one. This wraps sigaction so that each fault handler is entered through a
 * trampoline that fills the trap number in from the signal, as the kernel would on real hardware,
 * and then calls the handler that was asked for.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stddef.h>
#include <ucontext.h>

typedef void (*Handler)(int, siginfo_t*, void*);
typedef int (*SigactionFn)(int, const struct sigaction*, struct sigaction*);

static Handler handlers[NSIG];

static int TrapFor(int sig, const siginfo_t* info) {
  switch (sig) {
    case SIGSEGV:
      return info->si_code == SI_KERNEL ? 13 : 14; /* general protection, page fault */
    case SIGILL:
      return 6; /* invalid opcode */
    case SIGFPE:
      if (info->si_code == FPE_INTDIV) return 0;  /* divide error */
      if (info->si_code == FPE_INTOVF) return 4;  /* overflow */
      return 16;                                  /* x87 floating-point error */
    case SIGTRAP:
      return info->si_code == TRAP_BRKPT ? 3 : 1; /* breakpoint, debug */
    default:
      return -1;
  }
}

static void Trampoline(int sig, siginfo_t* info, void* context) {
  ucontext_t* uc = context;
  if (uc->uc_mcontext.gregs[REG_TRAPNO] == -1) uc->uc_mcontext.gregs[REG_TRAPNO] = TrapFor(sig, info);
  handlers[sig](sig, info, context);
}

static int Wrapped(int sig) {
  return sig == SIGSEGV || sig == SIGILL || sig == SIGFPE || sig == SIGTRAP;
}

int sigaction(int sig, const struct sigaction* act, struct sigaction* old) {
  static SigactionFn real;
  if (real == NULL) real = (SigactionFn)dlsym(RTLD_NEXT, "sigaction");
  if (sig <= 0 || sig >= NSIG || !Wrapped(sig)) return real(sig, act, old);

  struct sigaction replaced;
  const struct sigaction* installed = act;
  if (act != NULL && (act->sa_flags & SA_SIGINFO) && act->sa_sigaction != NULL) {
    replaced = *act;
    replaced.sa_sigaction = Trampoline;
    installed = &replaced;
  }
  const Handler previous = handlers[sig];
  if (act != NULL) handlers[sig] = installed == &replaced ? act->sa_sigaction : NULL;
  const int status = real(sig, installed, old);
  if (status != 0 && act != NULL) handlers[sig] = previous;
  /* The caller sees the handler it installed, never the trampoline. */
  if (status == 0 && old != NULL && (old->sa_flags & SA_SIGINFO) &&
      old->sa_sigaction == Trampoline) {
    old->sa_sigaction = previous;
  }
  return status;
}
