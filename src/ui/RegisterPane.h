// The simulator window's register pane: one grid of the registers (A, B, C,
// D, SK, YG, PS, DK) and one of the status flags (K T S N Y E, bits 5 to 0
// of DK). Typing into a cell writes the register or the flag at once.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "machine/MemoryCollection.h"
#include "session/ValueOrigin.h"

namespace korvel {

class CellGrid;
class ChangeTracker;

class RegisterPane : public QWidget {
  Q_OBJECT

 public:
  RegisterPane(korvel::MemoryCollection& machine, std::function<bool()> isRunning, QWidget* parent = nullptr);

  // Headings and column widths.
  void Retranslate();
  // Column widths and row heights for the fonts in use (after a zoom).
  void FitToFont();

  // The registers and flags the last stop changed are marked from now on.
  void SetChangeTracker(const ChangeTracker* tracker) { tracker_ = tracker; }
  void ShowChanges();

  // Every register and flag again.
  void Refresh();
  // The same from values taken elsewhere (a look at a running machine, whose
  // register file may have moved on since).
  using RegisterValues = std::array<std::uint16_t, korvel::kRegisterCount>;
  void Show(const RegisterValues& values);
  // The DK cell and/or the flag cells again.
  void RefreshStatus(bool dkCell, bool flags);
  // Puts back the cells the user typed into, once they leave them.
  void RestoreEditedRegister();
  void RestoreEditedFlag();
  bool HasEditedRegister() const { return editedRegisterColumn_ >= 0; }

  CellGrid* RegisterGrid() const { return registerGrid_; }
  CellGrid* FlagGrid() const { return flagGrid_; }
  // The register or flag of grid's current cell, if grid is one of these.
  std::optional<korvel::ValueLocation> LocationAt(const CellGrid* grid) const;

 signals:
  // Around the user's change of PS: the listing moves its current line.
  void programCounterAboutToChange();
  void programCounterChanged();
  // The user changed YG: the stack view goes to it.
  void stackPointerChanged();
  // The user wrote a register or a flag.
  void registerWritten(korvel::ValueLocation location);

 private:
  void onRegisterEdited(int column, const QString& text);
  void onFlagEdited(int column, const QString& text);
  QString FlagText(int column) const;
  static QString FlagText(int column, std::uint16_t dk);

  korvel::MemoryCollection& machine_;
  std::function<bool()> isRunning_;
  CellGrid* registerGrid_ = nullptr;
  CellGrid* flagGrid_ = nullptr;
  int editedRegisterColumn_ = -1;  // -1: none
  int editedFlagColumn_ = -1;
  const ChangeTracker* tracker_ = nullptr;
};

}  // namespace korvel
