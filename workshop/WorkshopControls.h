#pragma once
// The rows of the workshop's panel and what a click on the panel asks for; spelt Creator::Row and
// Creator::Action, declared apart so that the panel can name them without the workshop.

#include <cstdint>
#include <optional>

enum class WorkshopRow : int { name, parts, palette, body, head, eyes, mouth, top, hands, back, buttons };

// The row of a raw value 0 to 10; none outside.
inline std::optional<WorkshopRow> workshopRow(int raw) {
  if (raw < 0 || raw > static_cast<int>(WorkshopRow::buttons)) return std::nullopt;
  return static_cast<WorkshopRow>(raw);
}

struct WorkshopAction {
  enum class Kind : std::uint8_t { row, part, color, prev, next, nameDice, surprise, done };
  Kind kind = Kind::row;
  WorkshopRow row = WorkshopRow::name;  // of row, prev and next
  int index = 0;                        // of part (into the part choices) and color (into the palette)

  static WorkshopAction area(WorkshopRow r) { return {Kind::row, r, 0}; }
  static WorkshopAction part(int i) { return {Kind::part, WorkshopRow::parts, i}; }
  static WorkshopAction color(int i) { return {Kind::color, WorkshopRow::palette, i}; }
  static WorkshopAction prev(WorkshopRow r) { return {Kind::prev, r, 0}; }
  static WorkshopAction next(WorkshopRow r) { return {Kind::next, r, 0}; }
  static WorkshopAction nameDice() { return {Kind::nameDice, WorkshopRow::name, 0}; }
  static WorkshopAction surprise() { return {Kind::surprise, WorkshopRow::buttons, 0}; }
  static WorkshopAction done() { return {Kind::done, WorkshopRow::buttons, 1}; }

  bool operator==(const WorkshopAction&) const = default;
};
