#pragma once
// A process on a file system that keeps no permission bits, as FAT through
// FUSE (ENOSYS) or a mount that refuses a change of mode (EPERM): from
// refuseModeChanges(err) on, every change of a file's mode fails with err,
// through a seccomp filter. It cannot be undone, so only a forked child
// calls it.

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace gallopex::testing {

// False when the filter could not be installed or does not hold.
inline bool refuseModeChanges(int err) {
#ifdef SYS_chmod
  constexpr unsigned kChmod = SYS_chmod;
#else
  constexpr unsigned kChmod = SYS_fchmodat;
#endif
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmodat, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kChmod, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(err) & SECCOMP_RET_DATA)),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) != 0)
    return false;
  // The filter holds where a change of a file's own mode fails.
  FILE* file = std::tmpfile();
  const bool refused = file && ::fchmod(::fileno(file), 0600) != 0;
  if (file) std::fclose(file);
  return refused;
}

}  // namespace gallopex::testing
