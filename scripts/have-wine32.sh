# Sourced by wine-run and setup.sh: have_wine32 succeeds when 32-bit Wine
# (Debian's wine32:i386) is installed. The package's state word decides,
# whatever its selection (install, hold, deinstall, purge): while a package
# operation unpacks or configures it, its files are already there; a failed
# first install leaves it half-installed, which counts as missing.
# dpkg-query answers nothing for a package it does not know. Without dpkg,
# the 32-bit loader decides.
have_wine32() {
  if command -v dpkg-query >/dev/null 2>&1; then
    case $(dpkg-query -W -f='${db:Status-Status}' wine32:i386 2>/dev/null) in
      installed | unpacked | half-configured | triggers-awaited | triggers-pending) return 0 ;;
      *) return 1 ;;
    esac
  else
    [ -x /usr/lib/wine/wine ]
  fi
}
