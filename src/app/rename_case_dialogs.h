#pragma once

namespace app {

class MainWindow;

// "Renomear perícia…": asks the claimant's new name for the open case and
// moves its five rows to it in one transaction. A name that is empty after
// trimming or that another case holds is refused and asked again. The open
// screens are stored first and come back under the new name. True when the
// case was renamed.
bool renameOpenCase(MainWindow& window);

} // namespace app
