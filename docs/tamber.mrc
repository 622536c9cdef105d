; tamber.mrc: the tamber plug-in at work in a script.
; Put tamber.dll beside mirc.exe, load this file with /load -rs tamber.mrc and try /tamber.demo.
; Every export takes one text and answers one text; a line "; answers: ..." after a call shows the
; answer it gets (a test runs every call of this file whose argument is written out).

; ---- One alias for each export: $tamber.Dock(@chat left -1 180) returns the answer. ----
alias tamber.dllinfo return $dll(tamber.dll, dllinfo, $1-)
alias tamber.Dock return $dll(tamber.dll, Dock, $1-)
alias tamber.Undock return $dll(tamber.dll, Undock, $1-)
alias tamber.DockSize return $dll(tamber.dll, DockSize, $1-)
alias tamber.DockInfo return $dll(tamber.dll, DockInfo, $1-)
alias tamber.DockList return $dll(tamber.dll, DockList, $1-)
alias tamber.DockIn return $dll(tamber.dll, DockIn, $1-)
alias tamber.DockTab return $dll(tamber.dll, DockTab, $1-)
alias tamber.DockAutoHide return $dll(tamber.dll, DockAutoHide, $1-)
alias tamber.DockVisible return $dll(tamber.dll, DockVisible, $1-)
alias tamber.docktb return $dll(tamber.dll, docktb, $1-)
alias tamber.docksb return $dll(tamber.dll, docksb, $1-)
alias tamber.AddStatusBar return $dll(tamber.dll, AddStatusBar, $1-)
alias tamber.RemStatusBar return $dll(tamber.dll, RemStatusBar, $1-)
alias tamber.SBSetPanels return $dll(tamber.dll, SBSetPanels, $1-)
alias tamber.SBSetData return $dll(tamber.dll, SBSetData, $1-)
alias tamber.SBCreateIconList return $dll(tamber.dll, SBCreateIconList, $1-)
alias tamber.SBDestroyIconList return $dll(tamber.dll, SBDestroyIconList, $1-)
alias tamber.SBAddIcon return $dll(tamber.dll, SBAddIcon, $1-)
alias tamber.SBSetColors return $dll(tamber.dll, SBSetColors, $1-)
alias tamber.SetIcon return $dll(tamber.dll, SetIcon, $1-)
alias tamber.ShowSwitchBar return $dll(tamber.dll, ShowSwitchBar, $1-)
alias tamber.disablewin return $dll(tamber.dll, disablewin, $1-)
alias tamber.activate return $dll(tamber.dll, activate, $1-)
alias tamber.getactivehwnd return $dll(tamber.dll, getactivehwnd, $1-)
alias tamber.sendkey return $dll(tamber.dll, sendkey, $1-)
alias tamber.copyselctrl return $dll(tamber.dll, copyselctrl, $1-)
alias tamber.mousepos return $dll(tamber.dll, mousepos, $1-)
alias tamber.getfonts return $dll(tamber.dll, getfonts, $1-)
alias tamber.getenv return $dll(tamber.dll, getenv, $1-)
alias tamber.precisetime return $dll(tamber.dll, precisetime, $1-)

; ---- Events: the plug-in raises the signal TBDLL with the event text in $1-. ----
on *:SIGNAL:TBDLL:{
  if ($1 == DOCKRESIZE) {
    ; A layout placed the docked window $2 at $3 x $4 pixels: redraw what it shows.
    if ($2 == @TAMBER) && ($window(@tamber)) { clear @tamber | echo @tamber docked, $3 x $4 pixels }
  }
  elseif ($1 == DOCKTAB) {
    ; The window $2 is now the one shown at a place several windows share as tabs.
    if ($2 == @TAMBER.URLS) && ($window(@tamber.urls)) echo @tamber.urls shown at $time
  }
  elseif ($1 == UNDOCKED) {
    ; The window $2 was docked in a window mIRC has closed: it is a window of its own again.
    if ($2 == @TAMBER.EDITBAR) && ($window(@tamber.editbar)) window -c @tamber.editbar
  }
  elseif ($1 == DOCKSIZED) {
    ; The user dragged the strip of the sizable docked window $2 to $3 pixels: remembered for the
    ; next demo.
    if ($2 == @TAMBER) set %tamber.width $3
  }
  elseif ($1 == MIRCRESIZE) {
    ; The layout is done; $2 x $3 is the size of mIRC's main window's client area.
    set %tamber.frame $2 $3
  }
  elseif ($1 == SWITCHBAR) {
    ; mIRC's switchbar was shown or hidden; $2 is its side (BOTTOM, TOP, LEFT or RIGHT).
    echo -s tamber: the switchbar changed, at the $lower($2)
  }
  elseif ($1 == STATUSBAR) {
    ; A mouse event on the status bar: $2 is LEFTDOWN, LEFTUP, LEFTDBLCLK, RIGHTDOWN, RIGHTUP or
    ; RIGHTDBLCLK, $3 the panel's number (0 outside every panel).
    if ($2 == LEFTDBLCLK) && ($3 == 2) echo -a tamber: it is $time
  }
}

; ---- A small demo: a docked window and a status bar with a clock. ----
alias tamber.demo {
  window -de @tamber
  ; Sizable: the user can drag the strip on its right edge to make it wider or narrower.
  echo -a Dock: $dll(tamber.dll, Dock, @tamber left -1 200 ClientEdge Sizable)
  ; answers: OK
  echo -a DockInfo: $dll(tamber.dll, DockInfo, @tamber)
  ; answers: LEFT 0 200
  ; The width the user chose last time.
  if (%tamber.width isnum) dll tamber.dll DockSize @tamber %tamber.width
  echo -a AddStatusBar: $dll(tamber.dll, AddStatusBar, SizeGrip)
  ; answers: OK
  ; The bar in the user's colours: the background and normal text of the colour scheme.
  echo -a SBSetColors: $dll(tamber.dll, SBSetColors, $color(background) $color(normal))
  echo -a SBSetPanels: $dll(tamber.dll, SBSetPanels, 200 -1)
  ; answers: OK
  echo -a SBSetData: $dll(tamber.dll, SBSetData, 1 + 0 tamber demo $+ $chr(9) $+ double-click the clock)
  ; answers: OK
  tamber.clock
  .timertamber.clock 0 1 tamber.clock
}

; An editbar in the active channel, between its text and its editbox: a custom window that takes its
; room from the text, whatever mIRC does to lay the channel out. Its handle tells apart two channels of
; the same name on two connections.
alias tamber.editbar {
  if ($active !ischan) { echo -a tamber: the editbar goes into a channel | return }
  window -de @tamber.editbar
  echo -a DockIn: $dll(tamber.dll, DockIn, @tamber.editbar $chan($active).hwnd bottom 24 StaticEdge)
  echo @tamber.editbar $active $+ : $chan($active).topic
}

; Notes and links share one place at the right as tabs; the person chooses one by its tab.
alias tamber.tabs {
  window -de @tamber.notes
  window -de @tamber.urls
  echo -a Dock: $dll(tamber.dll, Dock, @tamber.notes right -1 180 ClientEdge)
  ; answers: OK
  echo -a Dock: $dll(tamber.dll, Dock, @tamber.urls right -1 Tab ClientEdge)
  ; answers: OK
  echo -a DockInfo: $dll(tamber.dll, DockInfo, @tamber.urls)
  ; answers: RIGHT 0 180 TAB 1 2 SHOWN
  ; Hidden at the right edge until wanted: a click on its button slides it out.
  echo -a DockAutoHide: $dll(tamber.dll, DockAutoHide, @tamber.notes on)
  ; answers: OK
}

; F2 puts every docked window out of the way, and brings them back.
alias F2 dll tamber.dll DockVisible $iif($dll(tamber.dll, DockVisible, ) == ON, OFF, ON)
; answers: ON

; The clock panel: the time, rewritten every second.
alias tamber.clock dll tamber.dll SBSetData 2 + 0 $time

; Takes the demo down again.
alias tamber.undemo {
  .timertamber.clock off
  echo -a RemStatusBar: $dll(tamber.dll, RemStatusBar, )
  ; answers: OK
  echo -a Undock: $dll(tamber.dll, Undock, @tamber close)
  ; answers: OK
  if ($window(@tamber.editbar)) dll tamber.dll Undock @tamber.editbar close
  if ($window(@tamber.notes)) dll tamber.dll Undock @tamber.notes close
  if ($window(@tamber.urls)) dll tamber.dll Undock @tamber.urls close
}
